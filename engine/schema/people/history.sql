-- History of operations on records: TABELA names the kind of record ("KLIENT",
-- "GRUPA", "OPERATOR", "DANE_DOD", ...) and ID_ELEMENT the record. The engine
-- stamps DATA_WPISU ("YYYY-MM-DD HH:MM:SS") and WPISAL (the operator); OPIS is
-- the short description, OPIS_D the comment, TEKST an optional stored text
-- (a printed document). ID_KATEGORIA is the group of the record when written.
-- STATUS 1 marks a valid entry (2 one taken back). ZMIANA_NR moves on with
-- every edit of the comment.
CREATE TABLE IF NOT EXISTS HISTORIA (
    ID_HISTORIA INTEGER PRIMARY KEY,
    TABELA TEXT NOT NULL DEFAULT '',
    ID_ELEMENT INTEGER NOT NULL DEFAULT 0,
    ID_KATEGORIA INTEGER NOT NULL DEFAULT 0,
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    WPISAL INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    OPIS_D TEXT NOT NULL DEFAULT '',
    TEKST TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 1,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS HISTORIA_ELEMENT ON HISTORIA (TABELA, ID_ELEMENT);
CREATE INDEX IF NOT EXISTS HISTORIA_DATA ON HISTORIA (TABELA, DATA_WPISU);
