-- Secrets of the database settings (the FTP password of the automatic
-- backup), by name: written by their own command, never read back by any.
CREATE TABLE IF NOT EXISTS SZK_SEKRET (
    NAZWA TEXT PRIMARY KEY,
    WARTOSC TEXT NOT NULL DEFAULT ''
);
