#include "core/SqliteStorage.h"

#include "core/EngineCore.h"
#include "core/OfdLockVfs.h"
#include "core/PolishCollation.h"
#include "core/ScopeExit.h"
#include "core/ThreadLocalPlace.h"

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>

namespace szk::engine
{

namespace
{

// The file mapped, not copied, up to 256 MB.
constexpr const char* kMapped = "PRAGMA mmap_size=268435456";

ColumnKind KindOfDecl(const char* decl)
{
    if (!decl)
        return ColumnKind::Text;
    std::string d(decl);
    for (char& c : d)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (d.find("INT") != std::string::npos)
        return ColumnKind::Integer;
    for (const char* k : {"REAL", "FLOA", "DOUB", "NUM", "DEC"})
    {
        if (d.find(k) != std::string::npos)
            return ColumnKind::Decimal;
    }
    return ColumnKind::Text;
}

int CollatePl(void*, int la, const void* a, int lb, const void* b)
{
    return PolishCompare(std::string_view(static_cast<const char*>(a), la),
                         std::string_view(static_cast<const char*>(b), lb));
}

// LIKE folding the Polish letters as well as the ASCII ones.
void LikePl(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    if (!pattern || !text)
        return; // NULL
    char32_t escape = 0;
    if (argc == 3)
    {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        if (!e || sqlite3_value_bytes(argv[2]) != 1)
        {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    if (sqlite3_value_bytes(argv[0]) > 50000)
    {
        sqlite3_result_error(ctx, "LIKE pattern too long", -1);
        return;
    }
    sqlite3_result_int(
        ctx, PolishLike(
                 std::string_view(reinterpret_cast<const char*>(pattern), sqlite3_value_bytes(argv[0])),
                 std::string_view(reinterpret_cast<const char*>(text), sqlite3_value_bytes(argv[1])), escape)
                 ? 1
                 : 0);
}

// upper() of the Polish letters as well as the ASCII ones.
void UpperPl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return; // NULL
    const unsigned char* text = sqlite3_value_text(argv[0]);
    // Called for each row of a condition: the room is kept.
    static thread_local std::string upper;
    PolishUpper(std::string_view(reinterpret_cast<const char*>(text),
                                 static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))),
                upper);
    sqlite3_result_text(ctx, upper.data(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
    if (upper.capacity() > (1u << 16))
        std::string().swap(upper);
}

int OnProgress(void* flag)
{
    return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0;
}

// A new database file is readable by its owner only, or by the group the
// administrator names in SZK_DB_GROUP (0660); SQLite gives its journal files
// the same mode.
void CreateFilePrivate(const std::string& path)
{
    const char* groupName = std::getenv("SZK_DB_GROUP");
    struct group* grp = groupName && *groupName ? ::getgrnam(groupName) : nullptr;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, grp ? 0660 : 0600);
    if (fd < 0)
        return; // it exists already, or SQLite reports why it cannot be made
    if (grp && ::fchown(fd, static_cast<uid_t>(-1), grp->gr_gid) == 0)
        ::fchmod(fd, 0660);
    else
        ::fchmod(fd, 0600);
    ::close(fd);
}

bool IsIdentifier(std::string_view s)
{
    if (s.empty() || s.size() > 64)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        char c = s[i];
        bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i > 0 && c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

namespace
{

// Freed statement objects kept for the next ones: a command takes a few at
// a time, one after another.
struct KeptStatements
{
    static constexpr int kCount = 8;
    void* blocks[kCount] = {};
    int count = 0;
    bool closed = false; // the thread ends: a statement freed later goes straight back
    ~KeptStatements()
    {
        for (int i = 0; i < count; ++i)
            ::operator delete(blocks[i]);
        count = 0;
        closed = true;
    }
};

thread_local KeptStatements tKeptStatements;

} // namespace

class SqliteStatement : public Statement
{
public:
    static void* operator new(std::size_t size)
    {
        KeptStatements& kept = ThreadLocalPlace(tKeptStatements);
        if (size == sizeof(SqliteStatement) && kept.count > 0)
            return kept.blocks[--kept.count];
        return ::operator new(size);
    }
    static void operator delete(void* block, std::size_t size)
    {
        KeptStatements& kept = ThreadLocalPlace(tKeptStatements);
        if (size == sizeof(SqliteStatement) && !kept.closed && kept.count < KeptStatements::kCount)
            kept.blocks[kept.count++] = block;
        else
            ::operator delete(block);
    }

    SqliteStatement(SqliteStorage& owner, sqlite3_stmt* stmt, SqliteStorage::Cached* cached)
        : owner_(owner), stmt_(stmt), cached_(cached)
    {
    }
    ~SqliteStatement() override
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (cached_)
            cached_->inUse = false;
        else
            sqlite3_finalize(stmt_);
    }

    void bind(int index, const Value& v) override
    {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v))
            rc = sqlite3_bind_null(stmt_, index);
        else if (auto* i = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(stmt_, index, *i);
        else if (auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt_, index, *d);
        else
        {
            const std::string& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            owner_.fail(rc);
    }
    void bindTextView(int index, std::string_view text) override
    {
        const int rc =
            sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        if (rc != SQLITE_OK)
            owner_.fail(rc);
    }
    void bindNamed(std::string_view name, const Value& v) override
    {
        std::string n = ":" + std::string(name);
        int idx = sqlite3_bind_parameter_index(stmt_, n.c_str());
        if (idx > 0)
            bind(idx, v);
    }
    int parameterCount() const override { return sqlite3_bind_parameter_count(stmt_); }
    std::string parameterName(int index) const override
    {
        const char* n = sqlite3_bind_parameter_name(stmt_, index);
        if (!n)
            return {};
        return (n[0] == ':' || n[0] == '@' || n[0] == '$') ? std::string(n + 1) : std::string(n);
    }
    bool step() override
    {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        sqlite3_reset(stmt_);
        owner_.fail(rc);
    }
    void reset() override { sqlite3_reset(stmt_); }
    int columnCount() const override { return sqlite3_column_count(stmt_); }
    std::string_view columnName(int c) const override
    {
        if (!cached_)
        {
            const char* n = sqlite3_column_name(stmt_, c);
            return n ? std::string_view(n) : std::string_view();
        }
        const std::vector<std::string>& names = cachedNames();
        return c >= 0 && c < static_cast<int>(names.size()) ? std::string_view(names[c]) : std::string_view();
    }
    int columnIndex(std::string_view name) const override
    {
        if (!cached_)
            return Statement::columnIndex(name);
        cachedNames();
        const auto it = cached_->columns.find(name);
        return it == cached_->columns.end() ? -1 : it->second;
    }
    const std::vector<std::string>& elementNames() const override
    {
        if (!cached_)
            return Statement::elementNames();
        std::vector<std::string>& elements = cached_->elements;
        // Made again with the names when the statement's columns changed.
        if (static_cast<int>(elements.size()) != sqlite3_column_count(stmt_) ||
            static_cast<int>(cached_->names.size()) != sqlite3_column_count(stmt_))
            ElementNamesOf(*this, elements);
        return elements;
    }
    const FieldTags& fieldTags(bool upper) const override
    {
        if (!cached_)
            return Statement::fieldTags(upper);
        const std::vector<std::string>& elements = elementNames();
        FieldTags& tags = cached_->tags[upper ? 1 : 0];
        // Made again with the elements.
        if (tags.at.size() != elements.size() + 1)
            FieldTagsOf(elements, upper, tags);
        return tags;
    }
    ColumnKind columnKind(int c) const override
    {
        if (const char* decl = sqlite3_column_decltype(stmt_, c))
            return KindOfDecl(decl);
        switch (sqlite3_column_type(stmt_, c))
        {
        case SQLITE_INTEGER:
            return ColumnKind::Integer;
        case SQLITE_FLOAT:
            return ColumnKind::Decimal;
        default:
            return ColumnKind::Text;
        }
    }
    bool isNull(int c) const override { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
    std::int64_t integer(int c) const override { return sqlite3_column_int64(stmt_, c); }
    double real(int c) const override { return sqlite3_column_double(stmt_, c); }
    // The value read once; an integer written here in decimal, as SQLite
    // writes it, without converting the row's value to text.
    std::string_view text(int c) const override
    {
        sqlite3_value* v = sqlite3_column_value(stmt_, c);
        switch (sqlite3_value_type(v))
        {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
        {
            if (c < 0)
                return {};
            std::vector<char>& numbers = cached_ ? cached_->numbers : numbers_;
            const std::size_t at = static_cast<std::size_t>(c) * kNumberRoom;
            if (numbers.size() < at + kNumberRoom)
                numbers.resize(std::max<std::size_t>(at, sqlite3_column_count(stmt_) * kNumberRoom) +
                               kNumberRoom);
            char* const first = numbers.data() + at;
            const char* const last =
                std::to_chars(first, first + kNumberRoom, static_cast<std::int64_t>(sqlite3_value_int64(v)))
                    .ptr;
            return std::string_view(first, static_cast<std::size_t>(last - first));
        }
        default:
        {
            const unsigned char* t = sqlite3_value_text(v);
            if (!t)
                return {};
            return std::string_view(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v));
        }
        }
    }

private:
    // The cached statement's column names; a statement prepared anew after
    // a change of the schema may have other columns.
    const std::vector<std::string>& cachedNames() const
    {
        std::vector<std::string>& names = cached_->names;
        const int count = sqlite3_column_count(stmt_);
        if (static_cast<int>(names.size()) != count)
        {
            names.clear();
            cached_->columns.clear();
            names.reserve(count);
            for (int i = 0; i < count; ++i)
            {
                const char* n = sqlite3_column_name(stmt_, i);
                names.emplace_back(n ? n : "");
            }
            for (int i = 0; i < count; ++i)
                cached_->columns.emplace(names[i], i);
        }
        return names;
    }

    SqliteStorage& owner_;
    sqlite3_stmt* stmt_;
    SqliteStorage::Cached* cached_;
    // The integers' texts of the current row, a place per column (the
    // cached statement's own room when it has one).
    static constexpr std::size_t kNumberRoom = 24;
    mutable std::vector<char> numbers_;
};

SqliteStorage::SqliteStorage(const std::string& path, bool create, const std::atomic<bool>* stopFlag)
    : path_(path)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // The order of COLLATE PL, ready before SQLite's callback asks for it.
    if (!LoadPolishCollation())
    {
        EngineLog("ICU: no Polish collator");
        throw EngineError("Nie można otworzyć bazy danych");
    }
    if (create)
        CreateFilePrivate(path);
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, OfdLockVfs());
    if (rc != SQLITE_OK)
    {
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        EngineLog("SQLite " + std::to_string(rc) + ": " + msg);
        throw EngineError("Nie można otworzyć bazy danych");
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_create_collation_v2(db_, "PL", SQLITE_UTF8, nullptr, &CollatePl, nullptr);
    for (int args : {2, 3})
        sqlite3_create_function(db_, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &LikePl,
                                nullptr, nullptr);
    sqlite3_create_function(db_, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &UpperPl, nullptr,
                            nullptr);
    if (stopFlag)
        sqlite3_progress_handler(db_, 1000, &OnProgress, const_cast<std::atomic<bool>*>(stopFlag));
    // The destructor does not run when the constructor throws.
    ScopeExit failed(
        [this]
        {
            for (sqlite3_stmt* s : {begin_, beginWrite_, commit_, dataVersion_})
                sqlite3_finalize(s);
            sqlite3_close(db_);
            db_ = nullptr;
        });
    // Reading the header fails here for a file that is not a database.
    run("PRAGMA journal_mode=WAL");
    run("PRAGMA foreign_keys=ON");
    // Every commit reaches the disk before it is reported: a power cut
    // loses no saved work.
    run("PRAGMA synchronous=FULL");
    // A school's database of a few hundred thousand persons: its lists read
    // from a page cache of up to 64 MB (taken as pages are read) and the file
    // mapped.
    run("PRAGMA cache_size=-65536");
    run(kMapped);
    for (auto [stmt, sql] : {std::pair{&begin_, "BEGIN"}, std::pair{&beginWrite_, "BEGIN IMMEDIATE"},
                             std::pair{&commit_, "COMMIT"}, std::pair{&dataVersion_, "PRAGMA data_version"}})
    {
        if (int prc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            prc != SQLITE_OK)
            fail(prc);
    }
    failed.release();
}

SqliteStorage::~SqliteStorage()
{
    for (auto& [sql, c] : cache_)
        sqlite3_finalize(c.stmt);
    for (sqlite3_stmt* s : {begin_, beginWrite_, commit_, dataVersion_})
        sqlite3_finalize(s);
    for (const SavepointStatements& s : savepointStatements_)
    {
        for (sqlite3_stmt* stmt : {s.open, s.release, s.rollbackTo})
            sqlite3_finalize(stmt);
    }
    if (db_)
    {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
}

namespace
{

// The operator's text of a failed SQLite call; SQLite's own text goes to
// the engine's log only.
[[noreturn]] void Fail(int rc, const std::string& detail)
{
    if ((rc & 0xFF) == SQLITE_INTERRUPT)
        throw Stopped();
    EngineLog("SQLite " + std::to_string(rc) + ": " + detail);
    switch (rc & 0xFF)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw EngineError("Baza danych jest zajęta przez inne stanowisko; spróbuj ponownie");
    case SQLITE_CONSTRAINT:
        throw EngineError("Zapis narusza powiązania lub ograniczenia danych");
    case SQLITE_READONLY:
        throw EngineError(kMsgWriteBlocked);
    case SQLITE_FULL:
        throw EngineError("Brak miejsca na dysku na zapis danych");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw EngineError("Plik bazy danych jest uszkodzony lub nie jest bazą danych");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
        throw EngineError("Błąd odczytu lub zapisu pliku bazy danych");
    case SQLITE_TOOBIG:
        throw EngineError("Wartość jest zbyt duża");
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        throw EngineError("Niepoprawna wartość pola");
    default:
        throw EngineError("Błąd bazy danych podczas wykonywania polecenia");
    }
}

} // namespace

void SqliteStorage::fail(int rc) const
{
    Fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

void SqliteStorage::run(const char* sql)
{
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK)
    {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        Fail(rc, msg);
    }
}

void SqliteStorage::once(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc);
}

// The file's data version moves with another connection's commits (seen
// when a snapshot is taken) and with this connection's own; read once in a
// transaction, whose snapshot holds. This connection's changes not yet
// committed move its count of changed rows.
std::optional<std::uint64_t> SqliteStorage::changeStamp()
{
    if (sqlite3_get_autocommit(db_) || versionRead_ != transactions_)
    {
        // The version is the snapshot's once one is held: a statement takes
        // it when none of the transaction ran yet (none can have run when
        // none was prepared since the transaction began: not asked then).
        if (sqlite3_get_autocommit(db_) || nothingPrepared_ ||
            sqlite3_txn_state(db_, "main") == SQLITE_TXN_NONE)
            once(dataVersion_);
        unsigned int version = 0;
        // No name: the main database, without looking its name up.
        if (const int rc = sqlite3_file_control(db_, nullptr, SQLITE_FCNTL_DATA_VERSION, &version);
            rc != SQLITE_OK)
            fail(rc);
        version_ = version;
        versionRead_ = transactions_;
    }
    return (version_ << 40) ^ static_cast<std::uint64_t>(sqlite3_total_changes64(db_));
}

std::unique_ptr<Statement> SqliteStorage::prepare(std::string_view sql)
{
    nothingPrepared_ = false;
    if (uncached_)
        return std::make_unique<SqliteStatement>(*this, prepareOne(sql, 0), nullptr);
    if (lastTaken_ && !lastTaken_->second.inUse && lastTaken_->first == sql)
    {
        lastTaken_->second.inUse = true;
        return std::make_unique<SqliteStatement>(*this, lastTaken_->second.stmt, &lastTaken_->second);
    }
    // A text at the same place as before (a literal, a kept text) is most
    // likely the same one: compared whole instead of hashed.
    std::pair<const std::string, Cached>*& placed = placed_[PlaceSlot(sql)];
    if (placed && !placed->second.inUse && placed->first == sql)
    {
        placed->second.inUse = true;
        lastTaken_ = placed;
        return std::make_unique<SqliteStatement>(*this, placed->second.stmt, &placed->second);
    }
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.inUse)
    {
        it->second.inUse = true;
        lastTaken_ = &*it;
        placed = &*it;
        return std::make_unique<SqliteStatement>(*this, it->second.stmt, &it->second);
    }
    sqlite3_stmt* stmt = prepareOne(sql, SQLITE_PREPARE_PERSISTENT);
    if (it == cache_.end() && cache_.size() < 2000)
    {
        auto [pos, inserted] = cache_.emplace(std::string(sql), Cached{stmt, true, {}, {}, {}, {}});
        lastTaken_ = &*pos;
        placed = &*pos;
        return std::make_unique<SqliteStatement>(*this, stmt, &pos->second);
    }
    return std::make_unique<SqliteStatement>(*this, stmt, nullptr);
}

sqlite3_stmt* SqliteStorage::prepareOne(std::string_view sql, unsigned flags)
{
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), flags, &stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    if (!stmt)
        throw EngineError("Puste polecenie SQL");
    for (; tail && *tail; ++tail)
    {
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';')
        {
            sqlite3_finalize(stmt);
            throw EngineError("Dozwolone jest tylko jedno polecenie SQL");
        }
    }
    return stmt;
}

void SqliteStorage::execScript(std::string_view sql)
{
    run(std::string(sql).c_str());
    invalidateCache();
}

void SqliteStorage::begin()
{
    savepoints_.clear();
    // Without writes (query_only) only a deferred transaction may begin.
    once(readOnly_ ? begin_ : beginWrite_);
    ++transactions_;
    // A deferred BEGIN takes no snapshot; BEGIN IMMEDIATE takes one with
    // the write lock.
    nothingPrepared_ = readOnly_;
}

void SqliteStorage::beginRead()
{
    savepoints_.clear();
    once(begin_);
    ++transactions_;
    nothingPrepared_ = true;
}

void SqliteStorage::commit()
{
    once(commit_);
}

void SqliteStorage::rollback()
{
    savepoints_.clear();
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteStorage::inTransaction() const
{
    return !sqlite3_get_autocommit(db_);
}

const SqliteStorage::SavepointStatements& SqliteStorage::savepointStatements(std::size_t depth)
{
    while (savepointStatements_.size() < depth)
    {
        const std::string name = "s" + std::to_string(savepointStatements_.size() + 1);
        SavepointStatements& s = savepointStatements_.emplace_back();
        s.open = prepareOne("SAVEPOINT " + name, SQLITE_PREPARE_PERSISTENT);
        s.release = prepareOne("RELEASE SAVEPOINT " + name, SQLITE_PREPARE_PERSISTENT);
        s.rollbackTo = prepareOne("ROLLBACK TO SAVEPOINT " + name, SQLITE_PREPARE_PERSISTENT);
    }
    return savepointStatements_[depth - 1];
}

std::size_t SqliteStorage::savepointDepth(std::string_view name) const
{
    for (std::size_t i = savepoints_.size(); i > 0; --i)
    {
        if (savepoints_[i - 1] == name)
            return i;
    }
    return 0;
}

void SqliteStorage::savepoint(std::string_view name)
{
    once(savepointStatements(savepoints_.size() + 1).open);
    savepoints_.emplace_back(name);
}

void SqliteStorage::release(std::string_view name)
{
    const std::size_t depth = savepointDepth(name);
    if (depth == 0)
    {
        run(("RELEASE SAVEPOINT " + std::string(name)).c_str());
        return;
    }
    once(savepointStatements(depth).release);
    savepoints_.resize(depth - 1);
}

void SqliteStorage::rollbackTo(std::string_view name)
{
    const std::size_t depth = savepointDepth(name);
    if (depth == 0)
    {
        std::string n(name);
        sqlite3_exec(db_, ("ROLLBACK TO SAVEPOINT " + n).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("RELEASE SAVEPOINT " + n).c_str(), nullptr, nullptr, nullptr);
        return;
    }
    const SavepointStatements& s = savepointStatements(depth);
    for (sqlite3_stmt* stmt : {s.rollbackTo, s.release})
    {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    savepoints_.resize(depth - 1);
}

std::int64_t SqliteStorage::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t SqliteStorage::changes() const
{
    return sqlite3_changes64(db_);
}

const std::vector<ColumnInfo>& SqliteStorage::tableColumns(std::string_view table)
{
    static const std::vector<ColumnInfo> kNone;
    // A name in capitals is found as it is.
    if (auto it = tables_.find(table); it != tables_.end())
        return it->second;
    if (!IsIdentifier(table))
        return kNone;
    std::string key(table);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = tables_.find(key);
    if (it != tables_.end())
        return it->second;
    std::vector<ColumnInfo> cols;
    sqlite3_stmt* stmt = nullptr;
    // Only tables and views of the schema; SQLite's own tables and the
    // table-valued pragma functions answer pragma_table_info as well.
    std::string sql = "SELECT name, type, pk, \"notnull\", dflt_value FROM pragma_table_info(?1) "
                      "WHERE EXISTS (SELECT 1 FROM sqlite_schema WHERE type IN ('table', 'view') AND "
                      "upper(name) = ?1 AND upper(name) NOT LIKE 'SQLITE\\_%' ESCAPE '\\')";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
    {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            ColumnInfo ci;
            auto txt = [&](int c)
            {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            ci.name = txt(0);
            ci.declType = txt(1);
            ci.kind = KindOfDecl(ci.declType.c_str());
            ci.primaryKey = sqlite3_column_int(stmt, 2) != 0;
            ci.notNull = sqlite3_column_int(stmt, 3) != 0;
            ci.defaultValue = txt(4);
            cols.push_back(std::move(ci));
        }
    }
    sqlite3_finalize(stmt);
    return tables_.emplace(key, std::move(cols)).first->second;
}

void SqliteStorage::setFileMapped(bool mapped)
{
    if (mapped == mapped_ || inTransaction())
        return;
    run(mapped ? kMapped : "PRAGMA mmap_size=0");
    mapped_ = mapped;
    // The pages copied meanwhile are read through the map from now on.
    if (mapped)
        sqlite3_db_release_memory(db_);
}

void SqliteStorage::setReadOnly(bool readOnly)
{
    run(readOnly ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
    readOnly_ = readOnly;
}

void SqliteStorage::invalidateCache()
{
    lastTaken_ = nullptr;
    placed_.fill(nullptr);
    for (auto it = cache_.begin(); it != cache_.end();)
    {
        if (it->second.inUse)
            ++it;
        else
        {
            sqlite3_finalize(it->second.stmt);
            it = cache_.erase(it);
        }
    }
    tables_.clear();
    newSchemaGeneration();
}

} // namespace szk::engine
