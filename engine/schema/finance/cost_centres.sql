-- Texts mapped to an element: TYP 1 a cost centre named in teachers' staff
-- data (TEKST) and the group of the category tree it stands for (ID_ELEMENT).
-- ZMIANA_NR moves on with every edit.
CREATE TABLE IF NOT EXISTS TEKST_ID (
    ID_TEKST_ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TEKST TEXT NOT NULL DEFAULT '',
    TYP INTEGER NOT NULL DEFAULT 1,
    ID_ELEMENT INTEGER NOT NULL DEFAULT 0,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS TEKST_ID_TEKST ON TEKST_ID (TYP, TEKST);
