// The SQLite storage: one database file in WAL mode, prepared statements
// cached by text, the Polish collation "PL", interruption by a stop flag.
#pragma once

#include "core/Storage.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace szk::engine
{

class SqliteStorage : public Storage
{
public:
    // Opens (create: creates) the file; throws EngineError on failure. The
    // stop flag, when given, interrupts running SQL while it is set.
    SqliteStorage(const std::string& path, bool create, const std::atomic<bool>* stopFlag);
    ~SqliteStorage() override;

    const std::string& path() const override { return path_; }
    std::unique_ptr<Statement> prepare(std::string_view sql) override;
    void execScript(std::string_view sql) override;
    void begin() override;
    void beginRead() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void savepoint(std::string_view name) override;
    void release(std::string_view name) override;
    void rollbackTo(std::string_view name) override;
    std::int64_t lastInsertId() const override;
    std::int64_t changes() const override;
    const std::vector<ColumnInfo>& tableColumns(std::string_view table) override;
    std::string_view textCollation() const override { return " COLLATE PL"; }
    void setReadOnly(bool readOnly) override;
    void setFileMapped(bool mapped) override;
    void invalidateCache() override;
    std::optional<std::uint64_t> changeStamp() override;

    // While set, prepare() neither takes a statement from the cache nor keeps
    // one in it: the authorizer set meanwhile judges each text itself, and
    // what it let through is never reused without it.
    void setUncached(bool uncached) { uncached_ = uncached; }
    sqlite3* handle() const { return db_; }
    // Throws EngineError (or Stopped) for a failed SQLite call.
    [[noreturn]] void fail(int rc) const;

private:
    friend class SqliteStatement;
    struct Cached
    {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        // The result's column names, read once for the statement's calls,
        // and the same as answer elements.
        std::vector<std::string> names, elements;
        // The elements' tags, as written and in upper case.
        Statement::FieldTags tags[2];
        // Each name's first column, made with the names.
        std::unordered_map<std::string_view, int> columns;
        // Room for the texts of a row's integers, kept for the next use.
        std::vector<char> numbers;
    };
    void run(const char* sql);
    // One statement (only blanks and ";" after it); throws EngineError.
    sqlite3_stmt* prepareOne(std::string_view sql, unsigned flags);
    // Steps a statement that returns no row (a transaction's), then resets it.
    void once(sqlite3_stmt* stmt);
    // Text lookups of the statement cache without a copy of the key.
    // The texts are long and read at every command: hashed eight bytes at a
    // time.
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const
        {
            constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
            std::uint64_t h = s.size() * kMul;
            std::size_t i = 0;
            for (; i + 8 <= s.size(); i += 8)
            {
                std::uint64_t w;
                std::memcpy(&w, s.data() + i, 8);
                h = (std::rotl(h, 5) ^ w) * kMul;
            }
            for (; i < s.size(); ++i)
                h = (std::rotl(h, 5) ^ static_cast<unsigned char>(s[i])) * kMul;
            return static_cast<std::size_t>(h ^ (h >> 32));
        }
    };

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool mapped_ = true;
    // Transactions begun, and the data version read in the last of them.
    std::uint64_t transactions_ = 0, versionRead_ = 0;
    // No statement was prepared since the transaction began: none of it can
    // have taken the snapshot yet.
    bool nothingPrepared_ = false;
    std::uint64_t version_ = 0;
    bool uncached_ = false;
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> cache_;
    // The entry taken last: a command that runs again takes it without
    // hashing its text (entries stay where they are until removed).
    std::pair<const std::string, Cached>* lastTaken_ = nullptr;
    // The entries taken last by the place of the text asked for.
    static constexpr std::size_t kPlaces = 64;
    static std::size_t PlaceSlot(std::string_view sql)
    {
        const auto at = reinterpret_cast<std::uintptr_t>(sql.data());
        return ((at >> 3) ^ (at >> 11) ^ sql.size()) & (kPlaces - 1);
    }
    std::array<std::pair<const std::string, Cached>*, kPlaces> placed_{};
    // The transaction statements, prepared once for every command.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* beginWrite_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    // PRAGMA data_version, read at every command's rights check.
    sqlite3_stmt* dataVersion_ = nullptr;
    // Savepoints go by their depth (s1, s2 ...), so that their statements
    // are prepared once: the names the callers gave, innermost last, and the
    // statements of each depth (made when first needed).
    struct SavepointStatements
    {
        sqlite3_stmt* open = nullptr;
        sqlite3_stmt* release = nullptr;
        sqlite3_stmt* rollbackTo = nullptr;
    };
    std::vector<std::string> savepoints_;
    std::vector<SavepointStatements> savepointStatements_;
    const SavepointStatements& savepointStatements(std::size_t depth);
    std::size_t savepointDepth(std::string_view name) const; // 0 when not open
    std::map<std::string, std::vector<ColumnInfo>, std::less<>> tables_;
};

} // namespace szk::engine
