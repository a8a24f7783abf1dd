-- Messages waiting to leave for an outside server (mail, SMS, the web site).
-- A command records a message and its recipients in its own write and
-- commits; delivery runs after the commit, outside any transaction, each
-- recipient claimed and its result recorded in short writes of their own.
-- KLUCZ names the message (made from the write key of the command that
-- queued it, so the same write sent again queues nothing; it is also the
-- peer's idempotency id, an e-mail's Message-ID); RODZAJ the kind whose
-- delivery sends it, TRESC what that delivery reads. ZAJETE_PRZEZ is the
-- workstation delivering it, ZAJETE_CZAS (seconds) when it last claimed a
-- recipient: another one takes the message over only when that
-- workstation is gone or has claimed nothing for a long time.
CREATE TABLE IF NOT EXISTS SZK_WYSYLKA (
    KLUCZ TEXT PRIMARY KEY,
    RODZAJ TEXT NOT NULL,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    CZAS TEXT NOT NULL DEFAULT '',
    TRESC TEXT NOT NULL DEFAULT '',
    ZAJETE_PRZEZ TEXT NOT NULL DEFAULT '',
    ZAJETE_CZAS INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS SZK_WYSYLKA_CZAS ON SZK_WYSYLKA (CZAS);
-- One row per recipient of a message (NR its number): ODBIORCA the address
-- or number, OPIS_ODBIORCY how the answer names him, DANE and ID_ELEMENT
-- what the kind keeps of him; PO_INNYCH 1 for a copy sent after the others
-- only when one of them was delivered and none was stopped. STAN 0 waits,
-- 1 is being sent (claimed by ZAJETE_PRZEZ at ZAJETE_CZAS), 2 delivered,
-- 3 refused by the peer, 4 stopped by the user, 5 skipped; WYNIK the text
-- of the result, ID_ZDALNE the peer's own id of the message, PROBY how many
-- times it was claimed.
CREATE TABLE IF NOT EXISTS SZK_DO_WYSLANIA (
    ID_DO_WYSLANIA INTEGER PRIMARY KEY AUTOINCREMENT,
    KLUCZ TEXT NOT NULL,
    NR INTEGER NOT NULL,
    ODBIORCA TEXT NOT NULL DEFAULT '',
    OPIS_ODBIORCY TEXT NOT NULL DEFAULT '',
    DANE TEXT NOT NULL DEFAULT '',
    ID_ELEMENT INTEGER NOT NULL DEFAULT 0,
    PO_INNYCH INTEGER NOT NULL DEFAULT 0,
    STAN INTEGER NOT NULL DEFAULT 0,
    PROBY INTEGER NOT NULL DEFAULT 0,
    ZAJETE_PRZEZ TEXT NOT NULL DEFAULT '',
    ZAJETE_CZAS INTEGER NOT NULL DEFAULT 0,
    WYNIK TEXT NOT NULL DEFAULT '',
    ID_ZDALNE TEXT NOT NULL DEFAULT '',
    CZAS_WYSLANIA TEXT NOT NULL DEFAULT '',
    UNIQUE (KLUCZ, NR)
);
CREATE INDEX IF NOT EXISTS SZK_DO_WYSLANIA_STAN ON SZK_DO_WYSLANIA (STAN, KLUCZ);
