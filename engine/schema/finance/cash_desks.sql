-- Cash desks, each named by its account state (ID_STAN) on the cash account
-- "100": an operator's own desk (TYP 1, ID_OPERATOR its owner) or an
-- additional desk (TYP 2) with a description and the operators linked to
-- it. STATUS 2 marks a deleted additional desk. Written only by the desk
-- commands (out of the generic layer's reach).
CREATE TABLE IF NOT EXISTS SZK_KASA (
    ID_STAN INTEGER PRIMARY KEY AUTOINCREMENT,
    TYP INTEGER NOT NULL DEFAULT 2,
    ID_OPERATOR INTEGER NOT NULL DEFAULT 0,
    OPIS TEXT NOT NULL DEFAULT '',
    STATUS INTEGER NOT NULL DEFAULT 1,
    ZMIANA_NR INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS SZK_KASA_WLASCICIEL ON SZK_KASA (TYP, ID_OPERATOR);

-- The operators who may work at an additional desk.
CREATE TABLE IF NOT EXISTS SZK_KASA_OPERATOR (
    ID_STAN INTEGER NOT NULL,
    ID_OPERATOR INTEGER NOT NULL,
    PRIMARY KEY (ID_STAN, ID_OPERATOR)
);
CREATE INDEX IF NOT EXISTS SZK_KASA_OPERATOR_OP ON SZK_KASA_OPERATOR (ID_OPERATOR);

-- The change counter of a cash desk, moved on by every update as that of KLIENT
-- (people/clients.sql).
CREATE TRIGGER IF NOT EXISTS SZK_KASA_ZMIANA_NR AFTER UPDATE ON SZK_KASA
WHEN NEW.ZMIANA_NR = OLD.ZMIANA_NR
BEGIN
    UPDATE SZK_KASA SET ZMIANA_NR = OLD.ZMIANA_NR + 1 WHERE ID_STAN = NEW.ID_STAN;
END;
