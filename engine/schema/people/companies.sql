-- Companies: the versions of a company record are found by the id of the
-- current record, contractors by their NIP.

-- Company data (TYP 1 the school's own data and governing bodies, 2
-- contractors and employers, 3 governing bodies of accommodation places, 7
-- school units, 15 accommodation places). A historical version has STATUS -1
-- and ID_DANE_HIST, the id of the current record it belongs to; DATA_AKT is
-- the day from which a version holds.
CREATE TABLE IF NOT EXISTS DANE_FIRMA (
    ID_DANE_FIRMA INTEGER PRIMARY KEY AUTOINCREMENT,
    TYP INTEGER NOT NULL DEFAULT 1,
    STATUS INTEGER NOT NULL DEFAULT 1,
    SKROT TEXT NOT NULL DEFAULT '',
    NAZWA1 TEXT NOT NULL DEFAULT '',
    NAZWA2 TEXT NOT NULL DEFAULT '',
    NAZWA3 TEXT NOT NULL DEFAULT '',
    NIP TEXT NOT NULL DEFAULT '',
    REGON TEXT NOT NULL DEFAULT '',
    A_KOD TEXT NOT NULL DEFAULT '',
    A_MIEJSCOWOSC TEXT NOT NULL DEFAULT '',
    A_ULICA TEXT NOT NULL DEFAULT '',
    TELEFON TEXT NOT NULL DEFAULT '',
    E_MAIL TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    ID_DANE_HIST INTEGER NOT NULL DEFAULT 0,
    DATA_AKT TEXT NOT NULL DEFAULT '',
    NAZWA_KROTKA TEXT NOT NULL DEFAULT '',
    DATA_ZALOZENIA TEXT NOT NULL DEFAULT '',
    TELEFON1 TEXT NOT NULL DEFAULT '',
    TELEFON2 TEXT NOT NULL DEFAULT '',
    TELEFON3 TEXT NOT NULL DEFAULT '',
    A_INNE TEXT NOT NULL DEFAULT '',
    A_WOJEWODZTWO INTEGER NOT NULL DEFAULT 0,
    AK_ULICA TEXT NOT NULL DEFAULT '',
    AK_KOD TEXT NOT NULL DEFAULT '',
    AK_MIEJSCOWOSC TEXT NOT NULL DEFAULT '',
    AK_INNE TEXT NOT NULL DEFAULT '',
    AK_WOJEWODZTWO INTEGER NOT NULL DEFAULT 0,
    REPREZENTANT TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS DANE_FIRMA_HIST ON DANE_FIRMA (ID_DANE_HIST, STATUS);
CREATE INDEX IF NOT EXISTS DANE_FIRMA_NIP ON DANE_FIRMA (NIP);

-- Writes of company records need the right of the window that keeps them:
-- the school's data and its governing bodies, the governing bodies of
-- accommodation places, school units and their historical records,
-- accommodation places and contractors.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('DANE_FIRMA_SZKOLY', 'ZAPIS', 17),
    ('DANE_FIRMA_ORGANU_ZAKW', 'ZAPIS', 1871),
    ('JEDNOSTKA', 'NOWY', 15001),
    ('JEDNOSTKA', 'EDYTUJ', 15002),
    ('JEDNOSTKA_HIST', 'ZAPIS', 15025),
    ('MIEJSCE_ZAKW', 'NOWY', 15601),
    ('MIEJSCE_ZAKW', 'EDYTUJ', 15602),
    ('KONTRAHENT', 'ZAPIS', 85)
ON CONFLICT DO NOTHING;

-- The change counter of a company record, moved on by every update as that of
-- KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_DANE_FIRMA_ZMIANA_NR AFTER UPDATE ON DANE_FIRMA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE DANE_FIRMA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_DANE_FIRMA = NEW.ID_DANE_FIRMA;
END;
