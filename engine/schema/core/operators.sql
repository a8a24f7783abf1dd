-- Operators, their sessions and rights.

-- Operators. HASLO holds the stored form of the password digest, never the
-- digest itself.
CREATE TABLE IF NOT EXISTS OPERATOR (
    ID_OPERATOR INTEGER PRIMARY KEY,
    USER_NAME TEXT NOT NULL UNIQUE,
    HASLO TEXT NOT NULL DEFAULT '',
    IMIE TEXT NOT NULL DEFAULT '',
    NAZWISKO TEXT NOT NULL DEFAULT '',
    E_MAIL TEXT NOT NULL DEFAULT '',
    TEL_KOM TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 1,
    TYP INTEGER NOT NULL DEFAULT 0,
    ID_KLIENT INTEGER NOT NULL DEFAULT 0,
    ID_RACHUNEK INTEGER NOT NULL DEFAULT 0,
    ID_KATEGORIA INTEGER NOT NULL DEFAULT 0,
    PROFIL_PRAW INTEGER NOT NULL DEFAULT 0,
    PRACA_LOKALNA INTEGER NOT NULL DEFAULT 0,
    DATA_ZM_HASLA TEXT NOT NULL DEFAULT '',
    WYMUS_ZM_HASLA INTEGER NOT NULL DEFAULT 0,
    OBSLUGA_GRUP TEXT NOT NULL DEFAULT '',
    OBSLUGA_ZAKW TEXT NOT NULL DEFAULT '',
    -- The service operator: set only by an administrator.
    SERWIS INTEGER NOT NULL DEFAULT 0,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);

-- One row per accepted log-in.
CREATE TABLE IF NOT EXISTS SESJA (
    ID_SESJI INTEGER PRIMARY KEY,
    ID_OPERATOR INTEGER NOT NULL,
    KONTROLER TEXT NOT NULL DEFAULT '',
    NUMER_MAC TEXT NOT NULL DEFAULT '',
    NUMER_IP_WEWN TEXT NOT NULL DEFAULT '',
    KOMP_NAZWA TEXT NOT NULL DEFAULT '',
    DATA_OD TEXT NOT NULL DEFAULT '',
    DATA_OSTATNIA TEXT NOT NULL DEFAULT '',
    DATA_DO TEXT
);
CREATE INDEX IF NOT EXISTS SESJA_OPERATOR ON SESJA (ID_OPERATOR);

-- The session logged in on a database server's connection (its id).
CREATE TABLE IF NOT EXISTS SZK_POLACZENIE (
    THREAD_ID INTEGER PRIMARY KEY,
    ID_SESJI INTEGER NOT NULL
);

-- Rights lists: TYP 1 an operator's own list (ID_OPERATOR the operator),
-- 2 and 3 rights profiles, -1 the locks of a unit (ID_OPERATOR the unit).
CREATE TABLE IF NOT EXISTS PRAWA (
    ID_PRAWA INTEGER PRIMARY KEY,
    TYP INTEGER NOT NULL,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    POZIOM_ADM INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PRAWA_OPERATOR ON PRAWA (ID_OPERATOR, TYP);

-- One right of a list; the lowest bit of WARTOSC grants (or locks) it.
CREATE TABLE IF NOT EXISTS PRAWO (
    ID_PRAWA INTEGER NOT NULL REFERENCES PRAWA (ID_PRAWA) ON DELETE CASCADE,
    ID_PRAWO INTEGER NOT NULL,
    WARTOSC INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (ID_PRAWA, ID_PRAWO)
);

-- Rights the engine asks for before a write, by command (and action).
CREATE TABLE IF NOT EXISTS PRAWO_POLECENIA (
    POLECENIE TEXT NOT NULL,
    AKCJA TEXT NOT NULL DEFAULT '',
    ID_PRAWO INTEGER NOT NULL,
    PRIMARY KEY (POLECENIE, AKCJA)
);

-- The operations log: one row per write an operator ran, written in the
-- write's own transaction (ID_SESJI the session it ran in). A file numbers
-- the rows in time order (LogKeyOf: the time's digits, then the writes of
-- that second in turn), so the rows follow one another in time and the
-- reviews by time, of everybody or of one operator, seek a range of ID_LOG:
-- each write adds to the table's own tree only. An older file's rows are
-- numbered anew and its time indexes go when it is opened (UpgradeSchema);
-- the server keeps its index of the time (core/pg/operators.sql).
CREATE TABLE IF NOT EXISTS SZK_LOG_OPERACJI (
    ID_LOG INTEGER PRIMARY KEY,
    ID_SESJI INTEGER NOT NULL DEFAULT 0,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    TYP_AKCJI TEXT NOT NULL DEFAULT '',
    AKCJA TEXT NOT NULL DEFAULT '',
    CZAS_START TEXT NOT NULL DEFAULT '',
    CZAS_MS INTEGER NOT NULL DEFAULT 0
);
DROP INDEX IF EXISTS SZK_LOG_OPERACJI_START;
DROP INDEX IF EXISTS SZK_LOG_OPERACJI_OPERATOR;

-- The change counters of an operator record and of a rights list (every save of
-- the list updates its header, so that the counter moves on with its rights
-- too), moved on by every update as that of KLIENT (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_OPERATOR_ZMIANA_NR AFTER UPDATE ON OPERATOR
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE OPERATOR SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_OPERATOR = NEW.ID_OPERATOR;
END;

CREATE TRIGGER IF NOT EXISTS SZK_PRAWA_ZMIANA_NR AFTER UPDATE ON PRAWA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE PRAWA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_PRAWA = NEW.ID_PRAWA;
END;
