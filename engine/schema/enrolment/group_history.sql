-- A learner's group history: from DATA_OD (YYYY-MM-DD) the learner belonged
-- to the group ID_KATEGORIA with the learner status STATUS, up to the day of
-- the next entry (entries of one day follow the order of their ids).
-- Written by the KLIENT_KTG handlers (DATA_WPISU, WPISAL: when and by whom)
-- and, when a learner record gets or changes its group or status, by the
-- triggers below.
CREATE TABLE IF NOT EXISTS SZK_KLIENT_KTG (
    ID_OKRES INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_KLIENT INTEGER NOT NULL,
    ID_KATEGORIA INTEGER NOT NULL,
    STATUS INTEGER NOT NULL,
    DATA_OD TEXT NOT NULL,
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    WPISAL INTEGER NOT NULL DEFAULT 0
);
DROP INDEX IF EXISTS SZK_KLIENT_KTG_DZIEN;
CREATE INDEX IF NOT EXISTS SZK_KLIENT_KTG_KLIENT ON SZK_KLIENT_KTG (ID_KLIENT, DATA_OD);

-- A new learner starts its history on its admission day (DATA1, written
-- year first or day first), else today.
DROP TRIGGER IF EXISTS SZK_KLIENT_KTG_NOWY;
CREATE TRIGGER SZK_KLIENT_KTG_NOWY AFTER INSERT ON KLIENT
WHEN NEW.TYP IN (3, 4, 6, 9, 10, 12, 13, 14) AND NEW.ID_KATEGORIA <> 0
BEGIN
    INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU)
    VALUES (NEW.ID_KLIENT, NEW.ID_KATEGORIA, NEW.STATUS,
            CASE WHEN NEW.DATA1 GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'
                 THEN substr(NEW.DATA1, 1, 10)
                 WHEN NEW.DATA1 GLOB '[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]*'
                 THEN substr(NEW.DATA1, 7, 4) || '-' || substr(NEW.DATA1, 4, 2) || '-' || substr(NEW.DATA1, 1, 2)
                 ELSE date('now', 'localtime') END,
            datetime('now', 'localtime'));
END;

-- A changed group or status that the newest entry does not show yet: an
-- entry from the status's day (DATA2, year first or day first) when the
-- status changed, else from today. A new group always starts an entry of
-- its own, so that every period in a group stays, also one that began the
-- same day; a status changed on a day that has an entry is that entry's.
DROP TRIGGER IF EXISTS SZK_KLIENT_KTG_ZMIANA;
CREATE TRIGGER SZK_KLIENT_KTG_ZMIANA AFTER UPDATE OF ID_KATEGORIA, STATUS ON KLIENT
WHEN NEW.TYP IN (3, 4, 6, 9, 10, 12, 13, 14) AND NEW.ID_KATEGORIA <> 0
    AND (NEW.ID_KATEGORIA IS NOT OLD.ID_KATEGORIA OR NEW.STATUS IS NOT OLD.STATUS)
    AND NOT EXISTS (SELECT 1 FROM (SELECT ID_KATEGORIA, STATUS FROM SZK_KLIENT_KTG
                                   WHERE ID_KLIENT = NEW.ID_KLIENT ORDER BY DATA_OD DESC, ID_OKRES DESC LIMIT 1)
                    WHERE ID_KATEGORIA = NEW.ID_KATEGORIA AND STATUS = NEW.STATUS)
BEGIN
    UPDATE SZK_KLIENT_KTG SET ID_KATEGORIA = NEW.ID_KATEGORIA, STATUS = NEW.STATUS
    WHERE NEW.ID_KATEGORIA IS OLD.ID_KATEGORIA
      AND ID_OKRES = (SELECT ID_OKRES FROM SZK_KLIENT_KTG WHERE ID_KLIENT = NEW.ID_KLIENT AND DATA_OD =
            CASE WHEN NEW.STATUS IS OLD.STATUS THEN date('now', 'localtime')
                 WHEN NEW.DATA2 GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'
                 THEN substr(NEW.DATA2, 1, 10)
                 WHEN NEW.DATA2 GLOB '[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]*'
                 THEN substr(NEW.DATA2, 7, 4) || '-' || substr(NEW.DATA2, 4, 2) || '-' || substr(NEW.DATA2, 1, 2)
                 ELSE date('now', 'localtime') END
            ORDER BY ID_OKRES DESC LIMIT 1);
    INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU)
    SELECT NEW.ID_KLIENT, NEW.ID_KATEGORIA, NEW.STATUS,
           CASE WHEN NEW.STATUS IS OLD.STATUS THEN date('now', 'localtime')
                WHEN NEW.DATA2 GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'
                THEN substr(NEW.DATA2, 1, 10)
                WHEN NEW.DATA2 GLOB '[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]*'
                THEN substr(NEW.DATA2, 7, 4) || '-' || substr(NEW.DATA2, 4, 2) || '-' || substr(NEW.DATA2, 1, 2)
                ELSE date('now', 'localtime') END,
           datetime('now', 'localtime')
    WHERE NEW.ID_KATEGORIA IS NOT OLD.ID_KATEGORIA
       OR NOT EXISTS (SELECT 1 FROM SZK_KLIENT_KTG WHERE ID_KLIENT = NEW.ID_KLIENT AND DATA_OD =
            CASE WHEN NEW.STATUS IS OLD.STATUS THEN date('now', 'localtime')
                 WHEN NEW.DATA2 GLOB '[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*'
                 THEN substr(NEW.DATA2, 1, 10)
                 WHEN NEW.DATA2 GLOB '[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]*'
                 THEN substr(NEW.DATA2, 7, 4) || '-' || substr(NEW.DATA2, 4, 2) || '-' || substr(NEW.DATA2, 1, 2)
                 ELSE date('now', 'localtime') END);
END;

-- A learner record removed for good takes its history along.
CREATE TRIGGER IF NOT EXISTS SZK_KLIENT_KTG_USUN AFTER DELETE ON KLIENT
BEGIN
    DELETE FROM SZK_KLIENT_KTG WHERE ID_KLIENT = OLD.ID_KLIENT;
END;

-- Rights of the history's changes.
INSERT INTO PRAWO_POLECENIA (POLECENIE, AKCJA, ID_PRAWO) VALUES
    ('KLIENT_KTG', 'DODAJ', 1781),
    ('KLIENT_KTG', 'EDYTUJ', 1782),
    ('KLIENT_KTG', 'USUN', 1783)
ON CONFLICT DO NOTHING;
