-- What a status change (SZK_ZMIANA_STATUSU) did to the learner's group
-- history (SZK_KLIENT_KTG), so that its undo puts the history back as it
-- was: an entry it added (DODANY 1), or an entry it changed with the values
-- that entry had before (DODANY 0).
CREATE TABLE IF NOT EXISTS SZK_ZMIANA_STATUSU_KTG (
    ID_SZK_ZMIANA_STATUSU INTEGER NOT NULL,
    ID_OKRES INTEGER NOT NULL,
    DODANY INTEGER NOT NULL,
    ID_KATEGORIA INTEGER NOT NULL DEFAULT 0,
    STATUS INTEGER NOT NULL DEFAULT 0,
    DATA_OD TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (ID_SZK_ZMIANA_STATUSU, ID_OKRES)
);
