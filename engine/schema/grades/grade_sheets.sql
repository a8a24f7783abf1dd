-- Grade-sheet elements: one row per section printed onto a pupil's grade
-- sheet (ID_UCZEN), from the grade-sheet template ID_WZORZEC. SEKCJA is the
-- section's name with its "#1"/"#2" half, STRONA the page it starts on
-- (0: none), ILOSC_STRON the pages it takes (0: one), ID_OKRES the school
-- period (0: none), DATA_WYDRUKU the day of printing (ISO) and TEKST the
-- printed page document. Written only by ARKUSZ_OCEN ZAPIS; ZMIANA_NR is
-- the counter a regeneration names.
CREATE TABLE IF NOT EXISTS SZK_ARKUSZ_OCEN (
    ID_ARKUSZ_OCEN INTEGER PRIMARY KEY,
    ID_WZORZEC INTEGER NOT NULL DEFAULT 0,
    SEKCJA TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    DATA_WYDRUKU TEXT NOT NULL DEFAULT '',
    ID_UCZEN INTEGER NOT NULL DEFAULT 0,
    STRONA INTEGER NOT NULL DEFAULT 0,
    ILOSC_STRON INTEGER NOT NULL DEFAULT 0,
    ID_OKRES INTEGER NOT NULL DEFAULT 0,
    TEKST TEXT NOT NULL DEFAULT '',
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    CZAS_WPISU TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS SZK_ARKUSZ_OCEN_UCZEN ON SZK_ARKUSZ_OCEN (ID_UCZEN, ID_ARKUSZ_OCEN);

-- The change counter of an element, moved on by every update (a
-- regeneration) as that of KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_ARKUSZ_OCEN_ZMIANA_NR AFTER UPDATE ON SZK_ARKUSZ_OCEN
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SZK_ARKUSZ_OCEN SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_ARKUSZ_OCEN = NEW.ID_ARKUSZ_OCEN;
END;
