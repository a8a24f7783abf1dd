-- The pupil search's order (ties of both by the client's id): its pages
-- are read from here, a screenful at a time.
CREATE INDEX IF NOT EXISTS OSOBA_NAZWISKO_PL ON OSOBA (NAZWISKO COLLATE PL, IMIE COLLATE PL);
-- The PESEL values holding anything but digits (normally none): a search by
-- digits reads them all beside its one range.
CREATE INDEX IF NOT EXISTS OSOBA_PESEL_INNY ON OSOBA (PESEL) WHERE PESEL ~ '[^0-9]';
-- The searches' byte ranges (a surname or PESEL prefix) in SQLite's byte
-- order, whatever the database's own collation.
CREATE INDEX IF NOT EXISTS OSOBA_NAZWISKO_C ON OSOBA (NAZWISKO COLLATE "C");
CREATE INDEX IF NOT EXISTS OSOBA_PESEL_C ON OSOBA (PESEL COLLATE "C");
CREATE INDEX IF NOT EXISTS OSOBA_MIEJSCOWOSC_C ON OSOBA (A_MIEJSCOWOSC COLLATE "C");
