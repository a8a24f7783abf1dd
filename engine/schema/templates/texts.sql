-- Formatted texts attached to an element: TYP 7 the help text of a print
-- template (ID_ELEMENT its ID_WZORZEC), TYP 3 the definition of a group's
-- organisation sheet for a school period (ID_OKRES), TYP 1 a pupil-number
-- statement of a group (DATA its day, TEKST its MELDUNEK body). TEKST holds
-- the rich-text form, TEKST_HTML the same as HTML where one was sent;
-- STATUS 1 active.
CREATE TABLE IF NOT EXISTS SZK_TEKST (
    ID_TEKST INTEGER PRIMARY KEY AUTOINCREMENT,
    TYP INTEGER NOT NULL DEFAULT 7,
    TYP_INT INTEGER NOT NULL DEFAULT 0,
    ID_ELEMENT INTEGER NOT NULL DEFAULT 0,
    ID_OKRES INTEGER NOT NULL DEFAULT 0,
    NAZWA TEXT NOT NULL DEFAULT '',
    SEKCJA TEXT NOT NULL DEFAULT '',
    TEKST TEXT NOT NULL DEFAULT '',
    TEKST_HTML TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 1,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0,
    DATA TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS SZK_TEKST_ELEMENT ON SZK_TEKST (TYP, ID_ELEMENT, STATUS);

-- The change counter of a text record (help texts, organisation sheet
-- definitions, cost-document scans), moved on by every update as that of
-- KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_TEKST_ZMIANA_NR AFTER UPDATE ON SZK_TEKST
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SZK_TEKST SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_TEKST = NEW.ID_TEKST;
END;
