-- Clients (persons and companies in their roles). DATA1 (the entry day) and
-- DATA2 (the status day) are kept as YYYY-MM-DD. OPIS holds the remarks the
-- record windows write; STAT_OPIS the reason of the status (ID_PARAMETR of an
-- ST_* group, 0 for none), which the status changes write.
CREATE TABLE IF NOT EXISTS KLIENT (
    ID_KLIENT INTEGER PRIMARY KEY,
    ID_DANE INTEGER NOT NULL DEFAULT 0,
    ID_KATEGORIA INTEGER NOT NULL DEFAULT 0,
    ID_RACHUNEK INTEGER NOT NULL DEFAULT 0,
    ID_OKRES INTEGER NOT NULL DEFAULT 0,
    TYP INTEGER NOT NULL DEFAULT 0,
    PODTYP INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    NAZWA1 TEXT NOT NULL DEFAULT '',
    OPIS TEXT NOT NULL DEFAULT '',
    STAT_OPIS INTEGER NOT NULL DEFAULT 0,
    INDEKS1 TEXT NOT NULL DEFAULT '',
    INDEKS2 TEXT NOT NULL DEFAULT '',
    INDEKS3 TEXT NOT NULL DEFAULT '',
    DATA1 TEXT NOT NULL DEFAULT '',
    DATA2 TEXT NOT NULL DEFAULT '',
    PARINT1 INTEGER NOT NULL DEFAULT 0,
    PARINT2 INTEGER NOT NULL DEFAULT 0,
    PARTXT1 TEXT NOT NULL DEFAULT '',
    PARTXT2 TEXT NOT NULL DEFAULT '',
    PARTXT4 TEXT NOT NULL DEFAULT '',
    PARTXT5 TEXT NOT NULL DEFAULT '',
    PARDT1 TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
-- A group's clients in a status, and those of some kinds, are counted from
-- here alone (it took the place of one without the kind).
DROP INDEX IF EXISTS KLIENT_KATEGORIA;
CREATE INDEX IF NOT EXISTS KLIENT_KATEGORIA_TYP ON KLIENT (ID_KATEGORIA, STATUS, TYP);
CREATE INDEX IF NOT EXISTS KLIENT_DANE ON KLIENT (ID_DANE);

-- Change counters of the records the edit dialogs change: every update of a
-- row moves its ZMIANA_NR on, whoever writes it, so that a dialog's save
-- naming the counter it read finds out whether another workstation wrote
-- the record meanwhile.
CREATE TRIGGER IF NOT EXISTS SZK_KLIENT_ZMIANA_NR AFTER UPDATE ON KLIENT
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE KLIENT SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_KLIENT = NEW.ID_KLIENT;
END;
