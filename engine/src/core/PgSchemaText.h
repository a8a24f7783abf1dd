// The PostgreSQL form of the schema, derived from its one source, the SQLite
// files engine/schema/<folder>/name.sql. Each statement of a file is
// translated by the dialect rules (PgSchemaText.cpp names them all: INTEGER
// is BIGINT, an INTEGER PRIMARY KEY [AUTOINCREMENT] an identity column
// unless the writer gives the key); the server-only text of the same file
// (engine/schema/<folder>/pg/name.sql) then stands in place of the
// statements it names and adds its own:
// - a statement of the server text with the key of a translated one (the
//   same CREATE TABLE / INDEX / TRIGGER / FUNCTION / VIEW name, DROP of the
//   same object, the n-th INSERT into the same table) replaces it, together
//   with the unnamed statements written just before it (a trigger's
//   function, say);
// - what is left of the server text follows the file's statements.
// A change counter's trigger (AFTER UPDATE ... WHEN NEW.ZMIANA_NR =
// OLD.ZMIANA_NR, raising it by one) becomes a trigger of the server's shared
// counter function. Any other SQLite trigger, or a statement with words only
// SQLite knows (GLOB, strftime, datetime...), must have its server form:
// without one the translation throws. DROP TRIGGER is left out (the server's triggers are
// CREATE OR REPLACE).
#pragma once

#include <string>
#include <string_view>

namespace szk::engine
{

// One file's statements (sqlite) with that file's server-only text (pg).
std::string PgSchemaFile(std::string_view sqlite, std::string_view pg);
// Whole scripts of files, each opened by a line "-- folder/name.sql" (as the
// build embeds them); server files without a SQLite twin follow in order.
std::string PgSchemaScriptOf(std::string_view sqliteScript, std::string_view pgScript);
// Whether the writer gives this integer key (a copy of another record's key).
bool KeyGivenByWriter(std::string_view table, std::string_view column);

} // namespace szk::engine
