-- Leavers: one record per status change of a learner to a leaving status
-- (removed, struck off, expelled, resigned, graduate, finished), written by
-- the status handlers with the change's "Status" history entry
-- (ID_HISTORIA, the record's key for the client) and the group the learner
-- was in. STATUS is the office's follow-up status (0 waiting for contact,
-- else the ID_WLASNE of an ODCH_STAT parameter), DATA_NAST_KONTAKT the next
-- contact day ("YYYY-MM-DD"). MODTIME ("YYYY-MM-DD HH:MM:SS.SSS") moves with
-- every change, for the change queries of the server view SKRESLENI; a
-- record removed with its taken-back change is noted in WIDOK_USUNIETE.
CREATE TABLE IF NOT EXISTS ODCHODZACY (
    ID_ODCHODZACY INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_HISTORIA INTEGER NOT NULL UNIQUE,
    ID_KLIENT INTEGER NOT NULL DEFAULT 0,
    ID_KATEGORIA INTEGER NOT NULL DEFAULT 0,
    STATUS_KLIENTA INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 0,
    DATA_NAST_KONTAKT TEXT NOT NULL DEFAULT '',
    MODTIME TEXT NOT NULL DEFAULT '',
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ODCHODZACY_MODTIME ON ODCHODZACY (MODTIME);
CREATE INDEX IF NOT EXISTS ODCHODZACY_KLIENT ON ODCHODZACY (ID_KLIENT);
CREATE INDEX IF NOT EXISTS ODCHODZACY_STATUS ON ODCHODZACY (STATUS);

-- The predefined leaver statuses (codes 1 to 3); the office's own get the
-- codes above them.
INSERT INTO PARAMETR (ID_PARAMETR, GRUPA, NAZWA, ID_WLASNE, WARTOSC_TEKST, OPIS, OPCJE, WARTOSC_INT, STATUS)
SELECT (SELECT coalesce(max(ID_PARAMETR), 0) FROM PARAMETR) + s.KOD, 'ODCH_STAT', 'EL_LISTY', s.KOD, s.NAZWA,
       '', 0, 0, 1
FROM (SELECT 1 AS KOD, 'Kontakt nawiązany' AS NAZWA UNION ALL SELECT 2, 'Powrót do nauki'
      UNION ALL SELECT 3, 'Brak zainteresowania') s
WHERE NOT EXISTS (SELECT 1 FROM PARAMETR p WHERE p.GRUPA = 'ODCH_STAT' AND p.ID_WLASNE = s.KOD);
