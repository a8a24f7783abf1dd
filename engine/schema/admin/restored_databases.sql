-- The databases a restore of this database made (BAZA_ODTWORZ): a server
-- database by its name, or a file by its path, with what tells it from any
-- other of the same name (the server's oid, the file's device and inode)
-- and the mark the restore left in it. A restore replaces only a database
-- recorded here whose identity and mark still match.
CREATE TABLE IF NOT EXISTS SZK_BAZA_ODTWORZONA (
    NAZWA TEXT NOT NULL PRIMARY KEY,
    TOZSAMOSC TEXT NOT NULL,
    ZNACZNIK TEXT NOT NULL,
    CZAS INTEGER NOT NULL
);
