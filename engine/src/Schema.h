// The declared schema: engine/schema/NN_name.sql concatenated in order at
// build time. Every statement must be idempotent (CREATE ... IF NOT EXISTS,
// INSERT ... ON CONFLICT DO NOTHING), so that the script can run again over
// an older database: opening a database of another schema version adds the
// missing columns, then runs the script again.
#pragma once

#include <cstdint>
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
// The PostgreSQL form of the script (engine/schema/pg), the same tables and
// columns; run inside the caller's transaction. Identity columns continue
// after the rows the script gives with their ids.
std::string_view PgSchemaScript();
void CreatePgSchema(Storage& db);
std::uint32_t PgSchemaVersion(); // from the server script's digest, never 0
// The same on a server database, kept in the comment of SZK_SCHEMAT; a
// column whose type differs from the script's is converted.
void UpgradePgSchema(Storage& db);
// Brings a database of another version up to this one, in one transaction.
void UpgradeSchema(SqliteStorage& db);

} // namespace szk::engine
