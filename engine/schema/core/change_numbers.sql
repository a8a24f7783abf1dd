-- Per table (TABELA) of counted records, a number past every change counter
-- its deleted rows held and handed out by the engine: a row added after a
-- delete starts at it (the triggers made for every counted table by the
-- engine, engine/src/core/ChangeCounters.cpp), so a counter never comes back
-- under a reused key.
CREATE TABLE IF NOT EXISTS SZK_NUMER_ZMIANY (
    TABELA TEXT PRIMARY KEY,
    NR INTEGER NOT NULL DEFAULT 0
);
