-- A new learner starts its history on its admission day (DATA1, written
-- year first or day first), else today.
CREATE OR REPLACE FUNCTION SZK_KLIENT_KTG_NOWY() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU)
    VALUES (NEW.ID_KLIENT, NEW.ID_KATEGORIA, NEW.STATUS,
            CASE WHEN NEW.DATA1 ~ '^[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'
                 THEN substr(NEW.DATA1, 1, 10)
                 WHEN NEW.DATA1 ~ '^[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]'
                 THEN substr(NEW.DATA1, 7, 4) || '-' || substr(NEW.DATA1, 4, 2) || '-' || substr(NEW.DATA1, 1, 2)
                 ELSE to_char(localtimestamp, 'YYYY-MM-DD') END,
            to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS'));
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER SZK_KLIENT_KTG_NOWY AFTER INSERT ON KLIENT
FOR EACH ROW WHEN (NEW.TYP IN (3, 4, 6, 9, 10, 12, 13, 14) AND NEW.ID_KATEGORIA <> 0)
EXECUTE FUNCTION SZK_KLIENT_KTG_NOWY();

-- A changed group or status that the newest entry does not show yet: an
-- entry from the status's day (DATA2, year first or day first) when the
-- status changed, else from today. A new group always starts an entry of
-- its own, so that every period in a group stays, also one that began the
-- same day; a status changed on a day that has an entry is that entry's.
CREATE OR REPLACE FUNCTION SZK_KLIENT_KTG_ZMIANA() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    dzien TEXT;
BEGIN
    IF EXISTS (SELECT 1 FROM (SELECT ID_KATEGORIA, STATUS FROM SZK_KLIENT_KTG
                              WHERE ID_KLIENT = NEW.ID_KLIENT ORDER BY DATA_OD DESC, ID_OKRES DESC LIMIT 1) o
               WHERE o.ID_KATEGORIA = NEW.ID_KATEGORIA AND o.STATUS = NEW.STATUS) THEN
        RETURN NULL;
    END IF;
    dzien := CASE WHEN NEW.STATUS IS NOT DISTINCT FROM OLD.STATUS THEN to_char(localtimestamp, 'YYYY-MM-DD')
                  WHEN NEW.DATA2 ~ '^[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'
                  THEN substr(NEW.DATA2, 1, 10)
                  WHEN NEW.DATA2 ~ '^[0-3][0-9]-[01][0-9]-[12][0-9][0-9][0-9]'
                  THEN substr(NEW.DATA2, 7, 4) || '-' || substr(NEW.DATA2, 4, 2) || '-' || substr(NEW.DATA2, 1, 2)
                  ELSE to_char(localtimestamp, 'YYYY-MM-DD') END;
    IF NEW.ID_KATEGORIA IS NOT DISTINCT FROM OLD.ID_KATEGORIA THEN
        UPDATE SZK_KLIENT_KTG SET ID_KATEGORIA = NEW.ID_KATEGORIA, STATUS = NEW.STATUS
        WHERE ID_OKRES = (SELECT ID_OKRES FROM SZK_KLIENT_KTG WHERE ID_KLIENT = NEW.ID_KLIENT AND DATA_OD = dzien
                          ORDER BY ID_OKRES DESC LIMIT 1);
        IF FOUND THEN
            RETURN NULL;
        END IF;
    END IF;
    INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU)
    VALUES (NEW.ID_KLIENT, NEW.ID_KATEGORIA, NEW.STATUS, dzien, to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS'));
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER SZK_KLIENT_KTG_ZMIANA AFTER UPDATE OF ID_KATEGORIA, STATUS ON KLIENT
FOR EACH ROW WHEN (NEW.TYP IN (3, 4, 6, 9, 10, 12, 13, 14) AND NEW.ID_KATEGORIA <> 0
    AND (NEW.ID_KATEGORIA IS DISTINCT FROM OLD.ID_KATEGORIA OR NEW.STATUS IS DISTINCT FROM OLD.STATUS))
EXECUTE FUNCTION SZK_KLIENT_KTG_ZMIANA();

-- A learner record removed for good takes its history along.
CREATE OR REPLACE FUNCTION SZK_KLIENT_KTG_USUN() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM SZK_KLIENT_KTG WHERE ID_KLIENT = OLD.ID_KLIENT;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER SZK_KLIENT_KTG_USUN AFTER DELETE ON KLIENT
FOR EACH ROW EXECUTE FUNCTION SZK_KLIENT_KTG_USUN();
