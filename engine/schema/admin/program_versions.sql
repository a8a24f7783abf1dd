-- Program versions known to the database.
CREATE TABLE IF NOT EXISTS WERSJA (
    PROGRAM TEXT PRIMARY KEY,
    SYMBOL TEXT NOT NULL,
    PLIK TEXT NOT NULL DEFAULT ''
);
-- The record starts at the program's own version (the project's, put in
-- when the script is embedded); a database made before holds the old
-- start symbol until a version is published.
INSERT INTO WERSJA (PROGRAM, SYMBOL) VALUES ('VEXON_K_1.2', '@SZK_PROGRAM_VERSION@') ON CONFLICT DO NOTHING;
UPDATE WERSJA SET SYMBOL = '@SZK_PROGRAM_VERSION@' WHERE PROGRAM = 'VEXON_K_1.2' AND SYMBOL = '4.85' AND PLIK = '';
