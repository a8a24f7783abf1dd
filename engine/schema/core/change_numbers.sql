-- Per table (TABELA) of counted records, the last change counter handed out
-- by the engine and, on a database file, a number past every counter its
-- deleted rows held: a row added after a delete starts at it (the triggers
-- engine/src/core/ChangeCounters.cpp makes for every counted table), so a
-- counter never comes back under a reused key.
CREATE TABLE IF NOT EXISTS SZK_NUMER_ZMIANY (
    TABELA TEXT PRIMARY KEY,
    NR INTEGER NOT NULL DEFAULT 0
);
