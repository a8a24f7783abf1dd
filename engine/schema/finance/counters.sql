-- Numbering counters of documents: TYP 1 ordinary certificates, 2 WKU
-- certificates, 3 cash receipts (KP), 4 cash payouts (KW). NAZWA is the key
-- name the engine gives a new counter; FORMAT holds "%" where the number
-- goes; WARTOSC is the last number given. OPCJE bit 1: the numbers start
-- again in a new year (ROK: the year of the last number given). STATUS 1
-- active, 2 deleted (kept for the documents and groups that name it).
-- Reached only through the LICZNIK commands.
CREATE TABLE IF NOT EXISTS SZK_LICZNIK (
    ID_LICZNIK INTEGER PRIMARY KEY AUTOINCREMENT,
    NAZWA TEXT NOT NULL UNIQUE,
    TYP INTEGER NOT NULL,
    OPIS TEXT NOT NULL DEFAULT '',
    FORMAT TEXT NOT NULL DEFAULT '%d',
    WARTOSC INTEGER NOT NULL DEFAULT 0 CHECK (WARTOSC BETWEEN 0 AND 999999),
    OPCJE INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    ROK INTEGER NOT NULL DEFAULT 0,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS SZK_LICZNIK_TYP ON SZK_LICZNIK (STATUS, TYP);

-- Changes of the counters need the right of the counters' window.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('LICZNIK', 'ZAPIS', 1341)
ON CONFLICT DO NOTHING;

-- The change counter of a numbering counter, moved on by every update as that
-- of KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_LICZNIK_ZMIANA_NR AFTER UPDATE ON SZK_LICZNIK
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SZK_LICZNIK SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_LICZNIK = NEW.ID_LICZNIK;
END;
