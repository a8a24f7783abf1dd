-- Core tables of the engine. Every statement of every schema file must be
-- idempotent: the whole script runs again when a database of an older
-- version is opened (missing columns are added before that). An integer key
-- of a table is INTEGER PRIMARY KEY AUTOINCREMENT, so that the id of a
-- deleted record is never handed out again (the server's identity columns
-- never go back either).

-- Presence marks a database that holds the schema.
CREATE TABLE IF NOT EXISTS SZK_SCHEMAT (
    ID_SZK_SCHEMAT INTEGER PRIMARY KEY AUTOINCREMENT,
    OPIS TEXT
);
INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (1, 'szkola') ON CONFLICT DO NOTHING;

-- Amounts of STAN, TERMINARZ, OPERACJA and DEKRET are whole grosze; this row
-- marks a database whose amounts are kept so (an older one is converted once
-- when it is opened, before this row is written).
INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (2, 'kwoty w groszach') ON CONFLICT DO NOTHING;
