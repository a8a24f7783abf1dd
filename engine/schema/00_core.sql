-- Core tables of the engine. Every statement of every schema file must be
-- idempotent: the whole script runs again when a database of an older
-- version is opened (missing columns are added before that).

-- Presence marks a database that holds the schema.
CREATE TABLE IF NOT EXISTS SZK_SCHEMAT (
    ID_SZK_SCHEMAT INTEGER PRIMARY KEY,
    OPIS TEXT
);
INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (1, 'szkola') ON CONFLICT DO NOTHING;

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
    SERWIS INTEGER NOT NULL DEFAULT 0
);
