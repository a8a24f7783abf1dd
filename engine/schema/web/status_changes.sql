-- Status changes of web enrolments (TABELA "ZAPIS"), enquiries ("KONTAKT")
-- and leavers' follow-up ("ODCHODZACY"), one row per change in the order made: the code before and
-- the code set, the "Zmiana statusu" history entry written with it, the
-- time and the operator. Written only by the status save; the status-change
-- control compares these rows with the calls made before them.
CREATE TABLE IF NOT EXISTS WWW_ZMIANA_STATUSU (
    ID_WWW_ZMIANA_STATUSU INTEGER PRIMARY KEY AUTOINCREMENT,
    TABELA TEXT NOT NULL DEFAULT '',
    ID_ELEMENT INTEGER NOT NULL DEFAULT 0,
    STATUS_POPRZ INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 0,
    ID_HISTORIA INTEGER NOT NULL DEFAULT 0,
    DATA_WPISU TEXT NOT NULL DEFAULT '',
    WPISAL INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS WWW_ZMIANA_STATUSU_DATA ON WWW_ZMIANA_STATUSU (TABELA, DATA_WPISU);
