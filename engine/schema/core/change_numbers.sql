-- The last change counter handed out per table (TABELA) whose rows are
-- deleted and added again under the same key: a new or edited row takes the
-- next number, so a counter never comes back after a delete and an insert.
CREATE TABLE IF NOT EXISTS SZK_NUMER_ZMIANY (
    TABELA TEXT PRIMARY KEY,
    NR INTEGER NOT NULL DEFAULT 0
);
