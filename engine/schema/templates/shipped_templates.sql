-- The shipped default templates of the system's printout kinds: for each kind
-- key the template made from the shipped file (ID_WZORZEC, 0 when the
-- database had a template of the kind already) and the digest of the text
-- stored then. A template whose text still has that digest is the shipped
-- one, unedited, and follows a newer shipped text; an edited or deleted one
-- is never touched again. NAZWA '*' keeps the digest of all shipped files.
CREATE TABLE IF NOT EXISTS SZK_WZORZEC_DOMYSLNY (
    NAZWA TEXT PRIMARY KEY,
    ID_WZORZEC INTEGER NOT NULL DEFAULT 0,
    SKROT TEXT NOT NULL DEFAULT ''
);
