// The declared schema: the files of engine/schema/ concatenated at build
// time in the order engine/schema/order.txt lists them. Every statement must
// be idempotent (CREATE ... IF NOT EXISTS, INSERT ... ON CONFLICT DO
// NOTHING), so that the script can run again over an older database: opening
// a database of another schema version adds the missing columns, then runs
// the script again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace szk::engine
{

class SqliteStorage;
class Storage;

std::string_view SchemaScript();
std::uint32_t SchemaVersion(); // from the script's digest, never 0

bool HasSchema(Storage& db);
// Runs the whole script inside the caller's transaction.
void CreateSchema(SqliteStorage& db);
// The PostgreSQL form of the script, derived from it (PgSchemaText.h), the
// same tables and columns; run inside the caller's transaction. Identity columns continue
// after the rows the script gives with their ids.
std::string_view PgSchemaScript();
void CreatePgSchema(Storage& db);
std::uint32_t PgSchemaVersion(); // from the server script's digest, never 0
// The call (an SQL expression) that moves the server's key sequence of a
// table's identity column past the keys its rows hold and never back: an id
// handed out once is not handed out again after its row is deleted. SQL
// text: an expression naming the sequence, the quoted column and table.
std::string PgSequencePastKeys(std::string_view sequence, std::string_view column, std::string_view table);
// The same on a server database, kept in the comment of SZK_SCHEMAT; a
// column whose type differs from the script's is converted.
void UpgradePgSchema(Storage& db);
// The role direct SQL runs under on a server database: named after the
// database, without log-in, reading the school's tables but their hidden
// columns and none of the engine's own (SZK_*). Made with the schema and
// granted to the server account; an account that may not make roles leaves
// it unmade (logged), and direct SQL is then refused on that database.
std::string PgSqlRoleName(Storage& db);
void GrantPgSqlRole(Storage& db);
// The role exists, is granted to the server account and reads the tables.
bool PgSqlRoleReady(Storage& db);
// Brings a database of another version up to this one, in one transaction;
// progress is told what it does (each table made again counted).
void UpgradeSchema(SqliteStorage& db, const std::function<void(std::string)>& progress = {});

} // namespace szk::engine
