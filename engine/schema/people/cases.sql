-- Cases kept for a person (a learner or a resident): TYP and STAN are
-- entries of the dictionary groups SPRAWA_TYP and SPRAWA_STAN (0: none);
-- ID_OPERATOR the operator who saved the case last, always the session's.
CREATE TABLE IF NOT EXISTS SPRAWA (
    ID_SPRAWA INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_KLIENT INTEGER NOT NULL,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    TYP INTEGER NOT NULL DEFAULT 0,
    STAN INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    TERMIN_REALIZACJI TEXT NOT NULL DEFAULT '',
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS SPRAWA_KLIENT ON SPRAWA (ID_KLIENT);

-- With rights control on, a case is added under the "Dodaj" and changed or
-- deleted under the "Zarządzaj" of its person's kind (the pupils' or the
-- boarding house's): the handler checks which. The rules earlier builds
-- stored, naming the pupils' items for every case, are taken out.
DELETE FROM PRAWO_POLECENIA WHERE POLECENIE = 'SPRAWA' AND
    ((AKCJA = 'NOWY' AND ID_PRAWO = 1085) OR (AKCJA IN ('EDYTUJ', 'USUN') AND ID_PRAWO = 1086));

-- The change counter of a case, edited by its dialog, moved on by every update
-- as that of KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_SPRAWA_ZMIANA_NR AFTER UPDATE ON SPRAWA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SPRAWA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_SPRAWA = NEW.ID_SPRAWA;
END;
