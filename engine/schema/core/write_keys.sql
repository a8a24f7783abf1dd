-- Keys of the writes sent by the workstations (KLUCZ_ZAPISU of a write
-- command), per operator, each with the answer its write gave. A key is
-- stored in its write's own transaction: a write sent again with the same
-- key after a lost connection is answered from here, never run twice. Keys
-- older than two days go at log-in.
CREATE TABLE IF NOT EXISTS SZK_KLUCZ_ZAPISU (
    ID_OPERATOR INTEGER NOT NULL,
    KLUCZ TEXT NOT NULL,
    CZAS INTEGER NOT NULL,
    RODZAJ INTEGER NOT NULL DEFAULT 0,
    ID_WYNIK INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    DANE TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (ID_OPERATOR, KLUCZ)
);
CREATE INDEX IF NOT EXISTS SZK_KLUCZ_ZAPISU_CZAS ON SZK_KLUCZ_ZAPISU (CZAS);
