#include "core/Schema.h"

#include "core/Crypto.h"
#include "core/Engine.h"
#include "core/EngineCore.h"
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/PgSchemaText.h"
#include "core/PolishCollation.h"
#include "core/SchemaSeeds.h"
#include "core/ScopeExit.h"
#include "core/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace szk::engine
{

// Generated from the files of engine/schema/order.txt (and the server's own
// statements of engine/schema/<folder>/pg/) at build time.
extern const char* const kEmbeddedSchema;
extern const std::uint32_t kEmbeddedSchemaVersion;
extern const char* const kEmbeddedPgSchema;

namespace
{

int CollatePl(void*, int la, const void* a, int lb, const void* b)
{
    return PolishCompare(std::string_view(static_cast<const char*>(a), la),
                         std::string_view(static_cast<const char*>(b), lb));
}

std::string Text(sqlite3_stmt* s, int c)
{
    const unsigned char* t = sqlite3_column_text(s, c);
    return t ? reinterpret_cast<const char*>(t) : "";
}

struct Col
{
    std::string name, type, dflt;
};

std::vector<Col> Columns(sqlite3* db, const std::string& table)
{
    std::vector<Col> out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, dflt_value FROM pragma_table_info(?1)", -1, &s, nullptr) ==
        SQLITE_OK)
    {
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            out.push_back({Text(s, 0), Text(s, 1), Text(s, 2)});
    }
    sqlite3_finalize(s);
    return out;
}

std::string Quote(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
    {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

void SetVersion(SqliteStorage& db)
{
    db.execScript("PRAGMA user_version=" + std::to_string(SchemaVersion()));
}

std::uint32_t StoredVersion(SqliteStorage& db)
{
    Query q(db, "PRAGMA user_version");
    return q.step() ? static_cast<std::uint32_t>(q.integer(0)) : 0;
}

// The CREATE TABLE text of a table of the connection; "" when none.
std::string TableSql(sqlite3* db, const std::string& table)
{
    std::string out;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &s,
                           nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            out = Text(s, 0);
    }
    sqlite3_finalize(s);
    return out;
}

bool SaysAutoincrement(const std::string& sql)
{
    static const std::regex kWord(R"(\bAUTOINCREMENT\b)", std::regex::icase);
    return std::regex_search(sql, kWord);
}

// Makes the table again with its integer key AUTOINCREMENT (an older
// build's file took the highest id + 1, handing out again the id of the
// last record deleted): its own CREATE text (every column it has), rows and
// ids, indexes and triggers kept. Runs with foreign keys off (dropping a
// parent would cascade) and the legacy rename (no other table's, trigger's
// or view's text follows the old table's new name).
void RebuildWithAutoincrement(SqliteStorage& db, const std::string& table)
{
    const std::string create = TableSql(db.handle(), table);
    std::string key;
    {
        Query q(db, "SELECT name FROM pragma_table_info(?) WHERE pk = 1 AND upper(type) = 'INTEGER' AND "
                    "(SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0) = 1");
        q.bind(1, table).bind(2, table);
        if (q.step())
            key = q.text(0);
    }
    const bool plainName =
        !key.empty() &&
        std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    std::smatch m;
    if (!plainName ||
        !std::regex_search(create, m,
                           std::regex(R"(\b)" + key + R"(\s+INTEGER\s+PRIMARY\s+KEY\b)", std::regex::icase)))
    {
        EngineLog("Tabela " + table + ": klucz bez AUTOINCREMENT (nietypowa definicja)");
        return;
    }
    const std::string autoincremented = m.prefix().str() + m.str() + " AUTOINCREMENT" + m.suffix().str();
    std::vector<std::string> dependents;
    {
        Query q(db, "SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') AND "
                    "sql IS NOT NULL");
        q.bind(1, table);
        while (q.step())
            dependents.push_back(q.text(0));
    }
    std::string columns;
    for (const Col& c : Columns(db.handle(), table))
        columns += (columns.empty() ? "" : ", ") + Quote(c.name);
    const std::string old = Quote(table + "_SZK_PRZED_AUTOINCREMENT");
    db.execScript("ALTER TABLE " + Quote(table) + " RENAME TO " + old);
    db.execScript(autoincremented);
    db.execScript("INSERT INTO " + Quote(table) + " (" + columns + ") SELECT " + columns + " FROM " + old);
    db.execScript("DROP TABLE " + old);
    for (const std::string& sql : dependents)
        db.execScript(sql);
}

} // namespace

std::string_view SchemaScript()
{
    return kEmbeddedSchema;
}

std::uint32_t SchemaVersion()
{
    return kEmbeddedSchemaVersion;
}

std::string_view PgSchemaScript()
{
    static const std::string script = PgSchemaScriptOf(kEmbeddedSchema, kEmbeddedPgSchema);
    return script;
}

std::uint32_t PgSchemaVersion()
{
    // FNV-1a of the script and of the mark of the grants made with it
    // (GrantPgSqlRole): another script or other grants, another version.
    constexpr std::string_view kGrants = "\nrola zapytan SQL: 1";
    std::uint32_t h = 2166136261u;
    for (std::string_view part : {PgSchemaScript(), kGrants})
    {
        for (unsigned char c : part)
        {
            h ^= c;
            h *= 16777619u;
        }
    }
    return h == 0 ? 1 : h;
}

namespace
{

// The version a server database was made or last upgraded by: the comment
// of its SZK_SCHEMAT table.
std::string StoredPgVersion(Storage& db)
{
    Query q(db, "SELECT coalesce(obj_description(to_regclass('szk_schemat'), 'pg_class'), '')");
    return q.step() ? std::string(q.textView(0)) : std::string();
}

void SetPgVersion(Storage& db)
{
    db.execScript("COMMENT ON TABLE SZK_SCHEMAT IS '" + std::to_string(PgSchemaVersion()) + "'");
}

bool SameColumnName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::toupper(static_cast<unsigned char>(x)) ==
                                                         std::toupper(static_cast<unsigned char>(y));
                                              });
}

bool ListsColumn(const std::vector<ColumnInfo>& columns, std::string_view name)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](const ColumnInfo& c) { return SameColumnName(c.name, name); });
}

// Databases made when companies were kept in a table FIRMA of their own:
// each of its rows becomes a company data record of kind 2, the company
// clients that pointed at it (those without company data of kind 2 under
// their id) point at the new record, and FIRMA goes.
void MoveOldCompanies(Storage& db)
{
    const std::vector<ColumnInfo> old = db.tableColumns("FIRMA");
    if (old.empty())
        return;
    const std::vector<ColumnInfo>& target = db.tableColumns("DANE_FIRMA");
    std::string into = "TYP, STATUS", from = "2, 1";
    for (const ColumnInfo& c : old)
    {
        if (ListsColumn(target, c.name) && !SameColumnName(c.name, "ID_FIRMA"))
        {
            into += ", " + c.name;
            from += ", " + c.name;
        }
    }
    if (ListsColumn(old, "TELEFON"))
    {
        into += ", TELEFON1";
        from += ", TELEFON";
    }
    std::vector<std::int64_t> oldIds;
    {
        Query ids(db, "SELECT ID_FIRMA FROM FIRMA ORDER BY ID_FIRMA");
        while (ids.step())
            oldIds.push_back(ids.integer(0));
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> clients;
    {
        Query q(db, "SELECT k.ID_KLIENT, k.ID_DANE FROM KLIENT k WHERE k.TYP = 2 AND NOT EXISTS "
                    "(SELECT 1 FROM DANE_FIRMA d WHERE d.ID_DANE_FIRMA = k.ID_DANE AND d.TYP = 2)");
        while (q.step())
            clients.emplace_back(q.integer(0), q.integer(1));
    }
    std::map<std::int64_t, std::int64_t> moved;
    for (std::int64_t id : oldIds)
    {
        Query copy(db,
                   "INSERT INTO DANE_FIRMA (" + into + ") SELECT " + from + " FROM FIRMA WHERE ID_FIRMA = ?");
        copy.bind(1, id).exec();
        moved[id] = db.lastInsertId();
    }
    for (const auto& [client, data] : clients)
    {
        auto found = moved.find(data);
        if (found == moved.end())
            continue;
        Query point(db, "UPDATE KLIENT SET ID_DANE = ? WHERE ID_KLIENT = ?");
        point.bind(1, found->second).bind(2, client).exec();
    }
    db.execScript("DROP TABLE FIRMA");
    db.invalidateCache();
}

// A database whose amounts were decimal złote: each becomes grosze (half up),
// exactly once, before the schema script writes the mark. On a server the
// columns become BIGINT; a file keeps the declared type (its NUMERIC affinity
// stores the integers as integers).
void ConvertAmountsToGrosze(Storage& db, bool server)
{
    if (db.tableColumns("SZK_SCHEMAT").empty())
        return;
    {
        Query mark(db, "SELECT 1 FROM SZK_SCHEMAT WHERE ID_SZK_SCHEMAT = 2");
        if (mark.step())
            return;
    }
    for (const MoneyColumn& m : kMoneyColumns)
    {
        if (!ListsColumn(db.tableColumns(m.table), m.column))
            continue;
        const std::string t = m.table, c = m.column;
        if (server)
            db.execScript("ALTER TABLE " + t + " ALTER COLUMN " + c + " DROP DEFAULT, ALTER COLUMN " + c +
                          " TYPE BIGINT USING round(" + c + " * 100)::bigint, ALTER COLUMN " + c +
                          " SET DEFAULT 0");
        else
            db.execScript("UPDATE " + t + " SET " + c + " = CAST(round(" + c + " * 100) AS INTEGER)");
    }
    db.execScript("INSERT INTO SZK_SCHEMAT (ID_SZK_SCHEMAT, OPIS) VALUES (2, 'kwoty w groszach')");
    db.invalidateCache();
}

// A file whose operations log had its time in indexes: its rows numbered
// in time order (LogKeyOf; the writes of one second in the order of their
// old ids), the indexes gone.
void RenumberOldLog(SqliteStorage& db)
{
    std::vector<std::string> indexes;
    {
        Query q(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'SZK_LOG_OPERACJI' "
                    "AND sql IS NOT NULL");
        while (q.step())
            indexes.push_back(q.text(0));
    }
    if (indexes.empty())
        return;
    db.execScript("DROP TABLE IF EXISTS temp.SZK_LOG_DAWNY; CREATE TEMP TABLE SZK_LOG_DAWNY AS SELECT * FROM "
                  "SZK_LOG_OPERACJI; DELETE FROM SZK_LOG_OPERACJI");
    {
        std::map<std::int64_t, std::int64_t> taken; // key of a second -> its writes so far
        Query old(db, "SELECT ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, CZAS_START, CZAS_MS FROM "
                      "temp.SZK_LOG_DAWNY ORDER BY ID_LOG");
        while (old.step())
        {
            const std::string start = old.text(4);
            const std::int64_t key = LogKeyOf(start);
            Query put(db, "INSERT INTO SZK_LOG_OPERACJI (ID_LOG, ID_SESJI, ID_OPERATOR, TYP_AKCJI, AKCJA, "
                          "CZAS_START, CZAS_MS) VALUES (?, ?, ?, ?, ?, ?, ?)");
            put.bind(1, key + taken[key]++)
                .bind(2, old.integer(0))
                .bind(3, old.integer(1))
                .bind(4, old.text(2))
                .bind(5, old.text(3))
                .bind(6, start)
                .bind(7, old.integer(5))
                .exec();
        }
    }
    db.execScript("DROP TABLE temp.SZK_LOG_DAWNY");
    for (const std::string& index : indexes)
        db.execScript("DROP INDEX " + Quote(index));
}

// Days the record windows once stored as the operator wrote them
// ("dd-mm-yyyy") turned year first; any other text stays as it is.
void DaysToYearFirst(Storage& db)
{
    static const struct
    {
        const char* table;
        const char* key;
        const char* column;
    } kDays[] = {{"KLIENT", "ID_KLIENT", "DATA1"},
                 {"KLIENT", "ID_KLIENT", "DATA2"},
                 {"DANE_DOD", "ID_DANE_DOD", "PLAN_TERMIN_ZAK"}};
    for (const auto& d : kDays)
    {
        std::vector<std::pair<std::int64_t, std::string>> found;
        {
            Query q(db, std::string("SELECT ") + d.key + ", " + d.column + " FROM " + d.table + " WHERE " +
                            d.column + " LIKE '__-__-____'");
            while (q.step())
            {
                const std::string text = q.text(1);
                if (text[2] != '-' || text[5] != '-')
                    continue;
                if (std::optional<std::string> day = DayToIso(text))
                    found.emplace_back(q.integer(0), *day);
            }
        }
        for (const auto& [id, day] : found)
        {
            Query u(db,
                    std::string("UPDATE ") + d.table + " SET " + d.column + " = ? WHERE " + d.key + " = ?");
            u.bind(1, day).bind(2, id).exec();
        }
    }
}

} // namespace

void UpgradePgSchema(Storage& db)
{
    const std::string version = std::to_string(PgSchemaVersion());
    if (StoredPgVersion(db) == version)
    {
        // A database restored under another name comes without its role.
        if (!PgSqlRoleReady(db))
        {
            Transaction tx(db);
            GrantPgSqlRole(db);
            tx.commit();
        }
        return;
    }
    // The statements and tables change: what was cached goes, done or not.
    ScopeExit forget([&db] { db.invalidateCache(); });
    // The writers' lock: one workstation upgrades, the others find it done.
    Transaction tx(db);
    if (StoredPgVersion(db) != version)
    {
        std::string schema, path;
        {
            Query q(db, "SELECT current_schema(), current_setting('search_path')");
            q.step();
            schema = q.text(0);
            path = q.text(1);
        }
        // The script's tables in a scratch schema, compared column by column.
        db.execScript("DROP SCHEMA IF EXISTS szk_nowy CASCADE; CREATE SCHEMA szk_nowy; "
                      "SET LOCAL search_path = szk_nowy");
        db.execScript(PgSchemaScript());
        Query back(db, "SELECT set_config('search_path', ?, true)");
        back.bind(1, path).step();
        std::vector<std::string> statements;
        Query diff(db, "SELECT quote_ident(c.relname), quote_ident(a.attname), format_type(a.atttypid, "
                       "a.atttypmod), coalesce(pg_get_expr(d.adbin, d.adrelid), ''), a.attnotnull, "
                       "o.attname IS NULL "
                       "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid AND c.relkind = 'r' "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = 'szk_nowy' "
                       "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
                       "JOIN pg_class oc ON oc.relname = c.relname AND oc.relkind = 'r' "
                       "JOIN pg_namespace onn ON onn.oid = oc.relnamespace AND onn.nspname = ? "
                       "LEFT JOIN pg_attribute o ON o.attrelid = oc.oid AND o.attname = a.attname "
                       "AND NOT o.attisdropped "
                       "WHERE a.attnum > 0 AND NOT a.attisdropped AND (o.attname IS NULL OR (o.atttypid <> "
                       "a.atttypid AND a.atttypid = 'text'::regtype)) ORDER BY c.relname, a.attnum");
        diff.bind(1, schema);
        while (diff.step())
        {
            std::string table = diff.text(0), column = diff.text(1), type = diff.text(2), dflt = diff.text(3);
            bool notNull = diff.integer(4) != 0, missing = diff.integer(5) != 0;
            std::string alter = "ALTER TABLE " + table + " ";
            if (missing)
            {
                std::string sql = alter + "ADD COLUMN " + column + " " + type;
                if (!dflt.empty())
                    sql += " DEFAULT " + dflt + (notNull ? " NOT NULL" : "");
                statements.push_back(sql);
            }
            else
            {
                // A column that became text (a dialect mended): never
                // narrowed back, so an older program leaves it be.
                std::string sql = alter + "ALTER COLUMN " + column + " DROP DEFAULT, ALTER COLUMN " + column +
                                  " TYPE " + type + " USING " + column + "::text::" + type;
                if (!dflt.empty())
                    sql += ", ALTER COLUMN " + column + " SET DEFAULT " + dflt;
                statements.push_back(sql);
            }
        }
        db.execScript("DROP SCHEMA szk_nowy CASCADE");
        for (const std::string& sql : statements)
            db.execScript(sql);
        ConvertAmountsToGrosze(db, true);
        CreatePgSchema(db);
        MoveOldCompanies(db);
        DaysToYearFirst(db);
    }
    tx.commit();
}

std::string PgSqlRoleName(Storage& db)
{
    Query q(db, "SELECT current_database()");
    q.step();
    std::string name = "szk_sql_" + q.text(0);
    // A role's name is at most 63 bytes: a long one keeps its start (whole
    // characters) and a digest of the whole.
    if (name.size() > 63)
    {
        std::size_t cut = 54;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = name.substr(0, cut) + "_" + Md5Hex(name).substr(0, 8);
    }
    return name;
}

bool PgSqlRoleReady(Storage& db)
{
    Query q(db, "SELECT CASE WHEN pg_has_role(current_user, r.oid, 'MEMBER') AND "
                "has_table_privilege(r.oid, to_regclass('kategoria'), 'SELECT') THEN 1 ELSE 0 END "
                "FROM pg_roles r WHERE r.rolname = CAST(? AS TEXT)");
    q.bind(1, PgSqlRoleName(db));
    return q.step() && q.integer(0) == 1;
}

void GrantPgSqlRole(Storage& db)
{
    const std::string role = PgSqlRoleName(db);
    db.savepoint("szk_rola_sql");
    try
    {
        // The role made once by the server's administrator and granted to
        // the account (a plain owner of the database); an account that may
        // make roles makes it itself.
        std::string quoted, schema;
        bool exists = false, member = false;
        {
            Query q(db, "SELECT quote_ident(CAST(?1 AS TEXT)), quote_ident(current_schema()), "
                        "EXISTS (SELECT 1 FROM pg_roles WHERE rolname = CAST(?1 AS TEXT)), "
                        "EXISTS (SELECT 1 FROM pg_roles WHERE rolname = CAST(?1 AS TEXT) AND "
                        "pg_has_role(current_user, oid, 'MEMBER'))");
            q.bind(1, role).step();
            quoted = q.text(0);
            schema = q.text(1);
            exists = q.integer(2) != 0;
            member = q.integer(3) != 0;
        }
        if (!exists)
            db.execScript("CREATE ROLE " + quoted + " NOLOGIN NOINHERIT");
        if (!member)
            db.execScript("GRANT " + quoted + " TO CURRENT_USER");
        db.execScript("REVOKE ALL ON ALL TABLES IN SCHEMA " + schema + " FROM " + quoted);
        db.execScript("GRANT USAGE ON SCHEMA " + schema + " TO " + quoted);
        // The school's tables (no views: a view reads as its owner), the
        // engine's own and the hidden columns left out.
        std::map<std::string, std::pair<std::string, bool>> tables; // quoted name -> columns, all of them
        {
            Query q(db, "SELECT c.relname, quote_ident(c.relname), a.attname, quote_ident(a.attname) "
                        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                        "AND n.nspname = current_schema() JOIN pg_attribute a ON a.attrelid = c.oid "
                        "AND a.attnum > 0 AND NOT a.attisdropped WHERE c.relkind IN ('r', 'p') "
                        "ORDER BY c.relname, a.attnum");
            while (q.step())
            {
                const std::string table = CanonicalName(q.textView(0));
                if (table.starts_with("SZK_"))
                    continue;
                auto& [columns, all] = tables.try_emplace(q.text(1), std::string(), true).first->second;
                if (IsHiddenColumn(table, q.textView(2)))
                {
                    all = false;
                    continue;
                }
                columns += (columns.empty() ? "" : ", ") + q.text(3);
            }
        }
        // One round trip for all the grants.
        std::string grants;
        for (const auto& [table, grant] : tables)
        {
            const auto& [columns, all] = grant;
            if (all)
                grants += "GRANT SELECT ON " + schema + "." + table + " TO " + quoted + ";";
            else if (!columns.empty())
                grants += "GRANT SELECT (" + columns + ") ON " + schema + "." + table + " TO " + quoted + ";";
        }
        if (!grants.empty())
            db.execScript(grants);
        db.release("szk_rola_sql");
    }
    catch (const EngineError& e)
    {
        db.rollbackTo("szk_rola_sql");
        EngineLog("PostgreSQL: brak roli " + role +
                  " dla zapytań SQL (administrator serwera tworzy ją raz: "
                  "CREATE ROLE " +
                  role + " NOLOGIN NOINHERIT; GRANT " + role + " TO konto_programu): " + e.what());
    }
}

std::string PgSequencePastKeys(std::string_view sequence, std::string_view column, std::string_view table)
{
    const std::string named(sequence);
    // nextval, not the stored last value: a sequence no row used yet starts there.
    return "setval(" + named + ", greatest(nextval(" + named + "), coalesce((SELECT max(" +
           std::string(column) + ") FROM " + std::string(table) + "), 0) + 1), false)";
}

void CreatePgSchema(Storage& db)
{
    db.execScript(PgSchemaScript());
    RunSchemaSeeds(db);
    // On an upgrade too: a sequence set back to the highest key + 1 would
    // hand out again the ids of the last rows deleted.
    std::string past;
    {
        // Any table of the schema, whatever its name (another program's too).
        Query q(db, "SELECT quote_literal(pg_get_serial_sequence(quote_ident(c.relname), a.attname)), "
                    "quote_ident(a.attname), quote_ident(c.relname) FROM pg_attribute a "
                    "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "WHERE n.nspname = current_schema() AND a.attidentity <> ''");
        while (q.step())
            past += "PERFORM " + PgSequencePastKeys(q.text(0), q.text(1), q.text(2)) + "; ";
    }
    if (!past.empty())
        db.execScript("DO $$ BEGIN " + past + "END $$");
    GrantPgSqlRole(db);
    SetPgVersion(db);
}

bool HasSchema(Storage& db)
{
    return !db.tableColumns("SZK_SCHEMAT").empty();
}

void CreateSchema(SqliteStorage& db)
{
    db.execScript(SchemaScript());
    RunSchemaSeeds(db);
    SetVersion(db);
}

void UpgradeSchema(SqliteStorage& db, const std::function<void(std::string)>& progress)
{
    if (StoredVersion(db) == SchemaVersion())
        return;
    const auto tell = [&progress](std::string text)
    {
        if (progress)
            progress("Aktualizacja bazy danych: " + std::move(text));
    };
    tell("sprawdzanie struktury");
    sqlite3* mem = nullptr;
    if (sqlite3_open(":memory:", &mem) != SQLITE_OK)
    {
        sqlite3_close(mem);
        throw EngineError("Nie można zaktualizować struktury bazy danych");
    }
    sqlite3_create_collation_v2(mem, "PL", SQLITE_UTF8, nullptr, &CollatePl, nullptr);
    char* err = nullptr;
    std::string script(SchemaScript());
    if (sqlite3_exec(mem, script.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
    {
        std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(mem);
        throw EngineError("Błąd w strukturze bazy danych: " + msg);
    }
    std::vector<std::string> statements, plainKeys;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(mem, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
    {
        std::string table = Text(s, 0);
        std::vector<Col> have = Columns(db.handle(), table);
        if (have.empty())
            continue; // a new table: the script creates it
        if (SaysAutoincrement(TableSql(mem, table)) && !SaysAutoincrement(TableSql(db.handle(), table)))
            plainKeys.push_back(table);
        for (const Col& c : Columns(mem, table))
        {
            bool found = false;
            for (const Col& h : have)
            {
                if (sqlite3_stricmp(h.name.c_str(), c.name.c_str()) == 0)
                    found = true;
            }
            if (!found)
            {
                std::string sql =
                    "ALTER TABLE " + Quote(table) + " ADD COLUMN " + Quote(c.name) + " " + c.type;
                if (!c.dflt.empty())
                    sql += " DEFAULT " + c.dflt;
                statements.push_back(sql);
            }
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(mem);

    // Foreign keys are switched only outside a transaction.
    if (!plainKeys.empty())
        db.execScript("PRAGMA foreign_keys=OFF; PRAGMA legacy_alter_table=ON");
    ScopeExit restore(
        [&]
        {
            if (plainKeys.empty())
                return;
            try
            {
                db.execScript("PRAGMA legacy_alter_table=OFF; PRAGMA foreign_keys=ON");
            }
            catch (const EngineError& e)
            {
                EngineLog(std::string("Nie przywrócono kluczy obcych: ") + e.what());
            }
        });
    {
        Transaction tx(db);
        for (const std::string& sql : statements)
            db.execScript(sql);
        for (std::size_t i = 0; i < plainKeys.size(); ++i)
        {
            tell("tabela " + std::to_string(i + 1) + " z " + std::to_string(plainKeys.size()));
            RebuildWithAutoincrement(db, plainKeys[i]);
        }
        if (!plainKeys.empty())
            db.invalidateCache();
        tell("zapis zmian");
        ConvertAmountsToGrosze(db, false);
        RenumberOldLog(db);
        db.execScript(SchemaScript());
        db.invalidateCache();
        MoveOldCompanies(db);
        DaysToYearFirst(db);
        RunSchemaSeeds(db);
        SetVersion(db);
        tx.commit();
    }
    db.invalidateCache();
}

} // namespace szk::engine
