-- The day a person's marketing survey answers (parameter lists of kinds 4
-- and 5) were stored: the marketing reports count the answers of a range.
CREATE TABLE IF NOT EXISTS ANKIETA_DZIEN (
    ID_ANKIETA_DZIEN INTEGER PRIMARY KEY,
    ID_PARAM_LISTA INTEGER NOT NULL,
    DATA TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS ANKIETA_DZIEN_LISTA ON ANKIETA_DZIEN (ID_PARAM_LISTA);
