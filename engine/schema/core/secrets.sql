-- Passwords of outside services, sealed with the installation's key, which
-- is kept outside the database; out of reach of every generic read.
CREATE TABLE IF NOT EXISTS SZK_SEKRET (
    NAZWA TEXT PRIMARY KEY,
    WARTOSC TEXT NOT NULL
);
