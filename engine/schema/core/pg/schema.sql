-- The server's own statements of core/schema.sql. The PostgreSQL form of each
-- schema file is derived from it (engine/src/core/PgSchemaText.h); a file of
-- the pg folder beside it, of the same name, holds what the server does its
-- own way: a statement there that makes the same object (or the same n-th
-- INSERT into a table) stands in its place, with the statements written just
-- before it; the rest follows the file. Triggers (but a change counter's) and
-- SQLite-only words (GLOB, strftime...) are written here; plain tables and
-- indexes never are.

-- The Polish order (letters of the alphabet, either case alike) of ORDER BY.
DO $$ BEGIN
    CREATE COLLATION PL (provider = icu, locale = 'pl-PL-u-ks-level2');
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;

-- SQLite's functions that the engine's statements use, in the same forms:
-- printf('%.2f', x) and date('now', 'localtime').
CREATE OR REPLACE FUNCTION printf(fmt text, v numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN fmt = '%.2f' THEN to_char(round(v, 2), 'FM999999999999999990.00') END
$$;
CREATE OR REPLACE FUNCTION date(v text, modifier text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN v = 'now' AND modifier = 'localtime' THEN to_char(localtimestamp, 'YYYY-MM-DD') END
$$;

-- Change counters (ZMIANA_NR): every counter trigger of the SQLite files (as
-- KLIENT's in people/clients.sql) becomes a trigger of this function.
CREATE OR REPLACE FUNCTION SZK_ZMIANA_NR() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.ZMIANA_NR := OLD.ZMIANA_NR + 1;
    RETURN NEW;
END $$;
