-- Accounts of the e-learning platform made for a learner or a teacher
-- (ID_KLIENT): the account's name, unique over all clients, and the name of
-- the person when it was made, which tells whether a new account is asked
-- for a person whose name has not changed since.
CREATE TABLE IF NOT EXISTS KONTO_ELEARNING (
    ID_KONTO_ELEARNING INTEGER PRIMARY KEY AUTOINCREMENT,
    ID_KLIENT INTEGER NOT NULL,
    KONTO TEXT NOT NULL UNIQUE,
    IMIE TEXT NOT NULL DEFAULT '',
    NAZWISKO TEXT NOT NULL DEFAULT '',
    CZAS TEXT NOT NULL DEFAULT '',
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS KONTO_ELEARNING_KLIENT ON KONTO_ELEARNING (ID_KLIENT);
