-- Curricula and subject lists. A group names the curriculum it follows
-- (KATEGORIA.PARINT2, TYP 4 here). The lists are written by the curricula's
-- own windows; the group data only reads them.
CREATE TABLE IF NOT EXISTS PRZEDM_LISTA (
    ID_PRZEDM_LISTA INTEGER PRIMARY KEY,
    TYP INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 1,
    OPIS TEXT NOT NULL DEFAULT '',
    ID_KLIENT INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PRZEDM_LISTA_TYP ON PRZEDM_LISTA (TYP, STATUS);
