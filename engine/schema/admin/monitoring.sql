-- Monitored server tasks: the definition (symbol, name, longest idle time in
-- minutes, the time of day "hh:nn" by which the task must have finished, the
-- mail account of its messages) and the state the server keeps. STATUS: 1
-- active, 2 deleted, 3 switched off, 4 alarm. The recipients of the messages
-- are POLACZENIE rows of TYP 11 (ID_ELEMENT1 the task, ID_ELEMENT2 the operator).
CREATE TABLE IF NOT EXISTS MONITORING (
    ID_MONITORING INTEGER PRIMARY KEY AUTOINCREMENT,
    SYMBOL TEXT NOT NULL DEFAULT '',
    NAZWA_ZADANIA TEXT NOT NULL DEFAULT '',
    MAX_CZAS_BEZCZYNNOSCI INTEGER NOT NULL DEFAULT 0,
    CZAS_SPRAWDZENIA TEXT NOT NULL DEFAULT '',
    ID_MAIL_KONTO INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    CZAS_ROZPOCZECIA TEXT NOT NULL DEFAULT '',
    CZAS_ZAKONCZENIA TEXT NOT NULL DEFAULT '',
    CZAS_OSTATNIEJ_OPERACJI TEXT NOT NULL DEFAULT '',
    CZAS_OSTATNIEGO_SPRAWDZENIA TEXT NOT NULL DEFAULT '',
    OPERACJE_1 TEXT NOT NULL DEFAULT '',
    OPERACJE_2 TEXT NOT NULL DEFAULT '',
    ALARM TEXT NOT NULL DEFAULT '',
    -- The definition's change counter, moved on by each edit of it (not by
    -- the checks' own updates).
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
