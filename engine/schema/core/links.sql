-- Links between two records of a kind (TYP): 3 documents deposited by a
-- learner (ID_ELEMENT2 the document kind), 6 dates of a unit, 8 files sent
-- with a record from outside (ID_ELEMENT2 the file's id, OPIS its URL).
CREATE TABLE IF NOT EXISTS POLACZENIE (
    ID_POLACZENIE INTEGER PRIMARY KEY AUTOINCREMENT,
    TYP INTEGER NOT NULL DEFAULT 0,
    ID_ELEMENT1 INTEGER NOT NULL DEFAULT 0,
    ID_ELEMENT2 INTEGER NOT NULL DEFAULT 0,
    CZAS1 TEXT NOT NULL DEFAULT '',
    CZAS2 TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 1,
    -- The change counter of a deposit, moved on by its edit and its release.
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS POLACZENIE_ELEMENT1 ON POLACZENIE (TYP, ID_ELEMENT1, STATUS);
