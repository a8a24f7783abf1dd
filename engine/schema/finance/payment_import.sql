-- Bank transfers booked from statements and lines booked from payment
-- files, one row each, so that one imported again (from any workstation) is
-- recognised and never booked twice. KLUCZ of a transfer: account, statement
-- number, booking day, amount, reference and the entry's place in its
-- statement; of a line: "LINIA", the file's format, which of the file's
-- equal lines it is and the line.
CREATE TABLE IF NOT EXISTS SZK_PRZELEW_ZAKSIEGOWANY (
    ID_PRZELEW INTEGER PRIMARY KEY AUTOINCREMENT,
    KLUCZ TEXT NOT NULL,
    ID_OPERACJA INTEGER NOT NULL DEFAULT 0,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    DATA_WPISU TEXT NOT NULL DEFAULT ''
);
CREATE UNIQUE INDEX IF NOT EXISTS SZK_PRZELEW_ZAKSIEGOWANY_KLUCZ ON SZK_PRZELEW_ZAKSIEGOWANY (KLUCZ);
