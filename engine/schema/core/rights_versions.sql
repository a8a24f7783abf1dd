-- The version of the operators' rights on a server: every change of a
-- rights list, its rights, an operator's profile or unit, or the rights
-- control moves it on in the same transaction (the triggers of
-- core/pg/rights_versions.sql). A workstation reads it with a command's
-- first statement and reads the rights again only when it moved. A file
-- database goes by its data version instead.
CREATE TABLE IF NOT EXISTS SZK_WERSJA_PRAW (
    ID_WERSJA_PRAW INTEGER PRIMARY KEY AUTOINCREMENT,
    WERSJA INTEGER NOT NULL DEFAULT 0
);
INSERT INTO SZK_WERSJA_PRAW (ID_WERSJA_PRAW, WERSJA)
SELECT 1, 0 WHERE NOT EXISTS (SELECT 1 FROM SZK_WERSJA_PRAW WHERE ID_WERSJA_PRAW = 1);
