// Backups, restores and the check of an additional database. Every file
// is named inside a folder of the database's parameters (BAZA_DANYCH):
// backups in FOLDER_KOPII, restored and additional databases in
// FOLDER_BAZ_DOD. A new file is written under a temporary name of that
// folder (".szk-niepelna-*.tmp", locked while it is written) and renamed
// only when it is complete and checked; one left by a run killed part-way
// goes at the next opening, backup or restore. A database file is copied
// through SQLite's online backup, a server database through pg_dump /
// pg_restore (custom format) started with an argument list. A restore
// makes a new database or replaces one that an earlier restore of this
// database made and recorded (SZK_BAZA_ODTWORZONA), never another.
#include "core/Engine.h"
#include "core/FolderFiles.h"
#include "core/HandlerSupport.h"
#include "core/OfdLockVfs.h"
#include "core/PgStorage.h"
#include "core/RightNumbers.h"
#include "core/SecretStore.h"
#include "core/SpawnAttributes.h"

#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <future>
#include <mutex>
#include <random>
#include <thread>

extern char** environ;

namespace szk::engine
{

namespace
{

constexpr const char* kGroup = "BAZA_DANYCH";
// The FTP password of the automatic backup, a sealed secret.
constexpr std::string_view kFtpSecret = "FTP_HASLO";
constexpr const char* kBackupFolder = "FOLDER_KOPII";
constexpr const char* kDatabasesFolder = "FOLDER_BAZ_DOD";
constexpr const char* kMsgNoBackupFolder = "Nie określono folderu kopii bezpieczeństwa (Baza danych)";
constexpr const char* kMsgNoDatabasesFolder = "Nie określono folderu dodatkowych baz danych (Baza danych)";
constexpr const char* kMsgBadName = "Nazwa pliku musi wskazywać plik w określonym folderze";
constexpr const char* kMsgExists = "Plik o tej nazwie już istnieje";
constexpr const char* kMsgLiveDatabase = "Nie można zastąpić otwartej bazy danych";
constexpr const char* kMsgServerOwn = "Nie można zastąpić bazy danych postgres ani bazy wzorcowej serwera";
constexpr const char* kMsgNotRestored = " nie została utworzona przez odtworzenie tej bazy danych i nie może "
                                        "zostać zastąpiona";
constexpr int kPagesPerStep = 4096;
constexpr std::string_view kTemporaryPrefix = ".szk-niepelna-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// A temporary copy modified before this moment is no copy of this process.
const std::chrono::system_clock::time_point kProcessStarted = std::chrono::system_clock::now();

namespace SZK_LOCAL
{

// The folder parameter (the latest row of the name wins).
std::string FolderParameter(Context& ctx, const char* name)
{
    Query q(ctx,
            "SELECT WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND NAZWA = ? ORDER BY ID_PARAMETR DESC");
    q.bind(1, kGroup).bind(2, name);
    return q.step() ? q.text(0) : std::string();
}

std::string Slashes(std::string text)
{
    for (char& c : text)
    {
        if (c == '\\')
            c = '/';
    }
    return text;
}

// The one file name that a typed text names in the folder: the text alone
// or the folder joined with it; separators, "..", absolute paths elsewhere
// and control characters refused.
std::string NameInFolder(const std::string& folder, const std::string& typed)
{
    std::string dir = Slashes(folder);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    std::string name = Slashes(typed);
    if (!dir.empty() && name.size() > dir.size() && name.compare(0, dir.size(), dir) == 0 &&
        name[dir.size()] == '/')
    {
        std::size_t from = dir.size();
        while (from < name.size() && name[from] == '/')
            ++from;
        name.erase(0, from);
    }
    bool control = false;
    for (char c : name)
        control = control || static_cast<unsigned char>(c) < 0x20;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos || control ||
        name.size() > 255)
        throw EngineError(kMsgBadName);
    return name;
}

// The folder of a parameter, opened; refused when unset or no folder.
FileDescriptor OpenFolder(const std::string& folder, const char* unset)
{
    if (folder.empty())
        throw EngineError(unset);
    FileDescriptor fd(::open(Slashes(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
        throw EngineError("Nie można otworzyć folderu " + folder);
    return fd;
}

// A path that reaches a name of the open folder, whatever the folder's path
// turns into meanwhile.
std::string PathIn(const FileDescriptor& dir, const std::string& name)
{
    return "/proc/self/fd/" + std::to_string(dir.get()) + "/" + name;
}

// 128 random bits as hex digits.
std::string RandomHex()
{
    std::random_device rd;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 4; ++i)
    {
        std::uint32_t word = rd();
        for (int k = 0; k < 8; ++k, word >>= 4)
            out += kDigits[word & 0xF];
    }
    return out;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A temporary copy's name (this version's, an earlier one's ".szk-<n>.tmp",
// or a journal SQLite kept beside one); the copy's own name in owner.
bool TemporaryName(std::string_view name, std::string& owner)
{
    std::string_view base = name;
    for (std::string_view side : {"-journal", "-wal", "-shm"})
    {
        if (EndsWith(base, side))
        {
            base.remove_suffix(side.size());
            break;
        }
    }
    if (base.rfind(".szk-", 0) != 0 || !EndsWith(base, kTemporarySuffix))
        return false;
    std::string_view middle = base.substr(5, base.size() - 5 - kTemporarySuffix.size());
    if (middle.empty() || middle.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != middle.npos)
        return false;
    owner = std::string(base);
    return true;
}

// Removes the temporary copies that runs killed part-way left in the open
// folder: modified before this process started and locked by no run.
void SweepStale(const FileDescriptor& dir)
{
    std::vector<std::pair<std::string, std::string>> found;
    {
        int copy = ::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
        if (!listing)
        {
            if (copy >= 0)
                ::close(copy);
            return;
        }
        while (const dirent* entry = ::readdir(listing))
        {
            std::string owner;
            if (TemporaryName(entry->d_name, owner))
                found.emplace_back(entry->d_name, owner);
        }
        ::closedir(listing);
    }
    const auto started =
        std::chrono::duration_cast<std::chrono::nanoseconds>(kProcessStarted.time_since_epoch());
    for (const auto& [name, owner] : found)
    {
        struct stat st
        {
        };
        if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const auto modified =
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
        if (modified >= started)
            continue;
        FileDescriptor lock(
            ::openat(dir.get(), owner.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (lock.valid() && ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dir.get(), name.c_str(), 0);
    }
}

// The folders of the backups and the restored databases, swept when set
// and there.
void SweepFolders(Context& ctx)
{
    for (const char* parameter : {kBackupFolder, kDatabasesFolder})
    {
        std::string folder = FolderParameter(ctx, parameter);
        if (folder.empty())
            continue;
        FileDescriptor dir(::open(Slashes(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.valid())
            SweepStale(dir);
    }
}

// The path the open folder has now.
std::string ResolvedFolder(const FileDescriptor& dir)
{
    char buffer[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(dir.get());
    ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        throw EngineError("Nie można odczytać ścieżki folderu");
    return std::string(buffer, static_cast<std::size_t>(length));
}

// A file of the folder under a fresh temporary name; removed with the
// object unless kept.
class TemporaryFile
{
public:
    TemporaryFile(const FileDescriptor& dir, std::string folder) : dir_(dir), folder_(std::move(folder))
    {
        for (int attempt = 0; attempt < 16 && name_.empty(); ++attempt)
        {
            std::string name = std::string(kTemporaryPrefix) + RandomHex() + std::string(kTemporarySuffix);
            int fd =
                ::openat(dir.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0)
            {
                // In use while locked: a sweep leaves it.
                held_ = FileDescriptor(fd);
                ::flock(fd, LOCK_EX);
                name_ = name;
            }
        }
        if (name_.empty())
            throw EngineError("Nie można utworzyć pliku w folderze docelowym");
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!kept_)
            ::unlinkat(dir_.get(), name_.c_str(), 0);
    }
    const std::string& name() const { return name_; }
    FileIdentity identity() const { return IdentityOf(held_.get()); }
    std::string path() const { return PathIn(dir_, name_); }
    // The same for another process, which has not the folder open.
    std::string pathByName() const { return folder_ + "/" + name_; }

    // Flushes the written file to the disk.
    bool sync()
    {
        FileDescriptor written(::openat(dir_.get(), name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        synced_ = written.valid() && ::fsync(written.get()) == 0;
        return synced_;
    }

    // Flushes the file (unless done) and gives it its name: never over an
    // existing name unless replace, never over a link or the open database,
    // and when expected is given only over that file.
    void keepAs(const std::string& target, bool replace, const std::vector<FileIdentity>& untouchable,
                const FileIdentity* expected = nullptr)
    {
        if (!synced_ && !sync())
            throw EngineError("Nie można zapisać pliku kopii");
        struct stat st
        {
        };
        if (::fstatat(dir_.get(), target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        {
            if (!replace)
                throw EngineError(std::string(kMsgExists) + ": " + target);
            if (!S_ISREG(st.st_mode) || st.st_nlink != 1)
                throw EngineError(kMsgBadName);
            for (const FileIdentity& own : untouchable)
            {
                if (own.device == st.st_dev && own.inode == st.st_ino)
                    throw EngineError(kMsgLiveDatabase);
            }
            if (expected && (expected->device != st.st_dev || expected->inode != st.st_ino))
                throw EngineError("Plik " + target + kMsgNotRestored);
            if (::renameat(dir_.get(), name_.c_str(), dir_.get(), target.c_str()) != 0)
                throw EngineError("Nie można nadać nazwy plikowi " + target);
        }
        else if (::renameat2(dir_.get(), name_.c_str(), dir_.get(), target.c_str(), RENAME_NOREPLACE) != 0)
            throw EngineError(errno == EEXIST ? std::string(kMsgExists) + ": " + target
                                              : "Nie można nadać nazwy plikowi " + target);
        ::fsync(dir_.get());
        kept_ = true;
    }

private:
    const FileDescriptor& dir_;
    std::string folder_;
    std::string name_;
    FileDescriptor held_;
    bool kept_ = false;
    bool synced_ = false;
};

class SqliteHandle
{
public:
    SqliteHandle(const std::string& path, int flags)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_URI, OfdLockVfs()) != SQLITE_OK)
        {
            std::string why = db_ ? sqlite3_errmsg(db_) : "brak pamięci";
            sqlite3_close(db_);
            db_ = nullptr;
            throw EngineError("Nie można otworzyć bazy danych: " + why);
        }
        sqlite3_busy_timeout(db_, 5000);
    }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;
    ~SqliteHandle() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw EngineError("Błąd bazy danych: " + fault());
    }
    // The last failure in the operator's language where it is the file's.
    std::string fault() const
    {
        switch (sqlite3_errcode(db_))
        {
        case SQLITE_NOTADB:
            return "plik nie jest bazą danych";
        case SQLITE_CORRUPT:
            return "plik bazy danych jest uszkodzony";
        default:
            return sqlite3_errmsg(db_);
        }
    }
    // The file itself is not a sound database (rather than the run failing).
    bool fileFault() const
    {
        const int code = sqlite3_errcode(db_);
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    }
    // The first value of a statement, "" when none.
    std::string scalar(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            throw EngineError("Błąd bazy danych: " + fault());
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Copies the whole database of from into to, step by step inside one read
// transaction of from: a consistent copy while others write.
void CopyDatabase(Context& ctx, SqliteHandle& from, SqliteHandle& to)
{
    from.exec("BEGIN");
    // Starts the read without reading the schema.
    from.scalar("PRAGMA schema_version");
    sqlite3_backup* b = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!b)
        throw EngineError(std::string("Błąd kopii: ") + sqlite3_errmsg(to.get()));
    int rc = SQLITE_OK;
    try
    {
        while ((rc = sqlite3_backup_step(b, kPagesPerStep)) == SQLITE_OK || rc == SQLITE_BUSY ||
               rc == SQLITE_LOCKED)
        {
            ctx.checkStop();
            if (rc != SQLITE_OK)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    catch (...)
    {
        sqlite3_backup_finish(b);
        sqlite3_exec(from.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_backup_finish(b);
    sqlite3_exec(from.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE)
        throw EngineError(std::string("Błąd kopii: ") + sqlite3_errstr(rc));
}

// "ok" or the first fault the database's own check finds; quick skips
// the check of index contents against their tables.
std::string Integrity(SqliteHandle& db, bool quick = false)
{
    return db.scalar(quick ? "PRAGMA quick_check(1)" : "PRAGMA integrity_check(1)");
}

// A backup or restored file: a sound database of this program.
void RequireProgramDatabase(SqliteHandle& db, std::string& log, bool quick = false)
{
    std::string check;
    try
    {
        check = Integrity(db, quick);
    }
    catch (const EngineError&)
    {
        if (!db.fileFault())
            throw;
    }
    if (check.empty() && db.fileFault())
    {
        log += "Sprawdzenie spójności: " + db.fault() + "\n";
        throw EngineError("Plik nie jest poprawną bazą danych: " + db.fault());
    }
    log += "Sprawdzenie spójności: " + check + "\n";
    if (check != "ok")
        throw EngineError("Plik nie jest poprawną bazą danych: " + check);
    if (db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'OPERATOR'") != "1")
        throw EngineError("Plik nie jest bazą danych programu");
}

std::string FileSize(const FileDescriptor& dir, const std::string& name)
{
    struct stat st
    {
    };
    return ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? std::to_string(st.st_size)
                                                                             : std::string("?");
}

// ------------------------------------------------------------ server tools

// A client program of the server (pg_dump, ...): in SZK_PG_BINDIR when the
// workstation names it, else found on the PATH.
std::string PgProgram(const std::string& tool)
{
    if (const char* dir = std::getenv("SZK_PG_BINDIR"); dir && *dir)
        return std::string(dir) + "/" + tool;
    return tool;
}

// Runs a program with an argument list, never a shell: the server's
// password (when given) in its environment, input (when given) on its
// standard input, its messages into the log. Stopped by "STOP".
void RunTool(Context& ctx, const std::string& program, std::vector<std::string> args,
             const std::string& password, std::string& log, const std::string& input = {})
{
    const std::string tool = program.substr(program.find_last_of('/') + 1);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        if (std::string_view(*e).rfind("PGPASSWORD=", 0) != 0)
            env.emplace_back(*e);
    }
    if (!password.empty())
        env.push_back("PGPASSWORD=" + password);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    FileDescriptor messages(::memfd_create("szk-tool", MFD_CLOEXEC));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    FileDescriptor inputFile;
    if (!input.empty())
    {
        inputFile = FileDescriptor(::memfd_create("szk-input", MFD_CLOEXEC));
        if (!inputFile.valid() ||
            ::write(inputFile.get(), input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            throw EngineError("Nie można uruchomić programu " + tool);
        ::lseek(inputFile.get(), 0, SEEK_SET);
        posix_spawn_file_actions_adddup2(&actions, inputFile.get(), STDIN_FILENO);
    }
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (messages.valid())
    {
        posix_spawn_file_actions_adddup2(&actions, messages.get(), STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, messages.get(), STDERR_FILENO);
    }
    const SpawnAttributes attr;
    pid_t pid = 0;
    int rc = program.find('/') != std::string::npos
                 ? posix_spawn(&pid, program.c_str(), &actions, attr.get(), argv.data(), envp.data())
                 : posix_spawnp(&pid, program.c_str(), &actions, attr.get(), argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        throw EngineError("Nie można uruchomić programu " + tool);
    int status = 0;
    // Short tools are seen out soon, long ones looked at every 20 ms.
    auto pause = std::chrono::milliseconds(1);
    for (;;)
    {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        try
        {
            ctx.checkStop();
        }
        catch (...)
        {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, &status, 0);
            throw;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    std::string text;
    if (messages.valid())
    {
        ::lseek(messages.get(), 0, SEEK_SET);
        ReadWhole(messages.get(), 1 << 20, text);
        log += text;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        std::size_t line = text.rfind('\n');
        std::string last = line == std::string::npos ? text : text.substr(line + 1);
        throw EngineError("Program " + tool + " zakończył się błędem" + (last.empty() ? "" : ": " + last));
    }
}

std::vector<std::string> ConnectionArgs(const PgLocation& loc)
{
    std::vector<std::string> args{"--no-password"};
    if (!loc.server.empty())
        args.push_back("--host=" + loc.server);
    if (!loc.port.empty())
        args.push_back("--port=" + loc.port);
    if (!loc.user.empty())
        args.push_back("--username=" + loc.user);
    return args;
}

// A database name of the server a restored file name stands for: the name
// without ".fdb", letters, digits and "_" only.
std::string ServerDatabaseName(const std::string& name)
{
    std::string db = name;
    if (db.size() > 4 && db.compare(db.size() - 4, 4, ".fdb") == 0)
        db.resize(db.size() - 4);
    if (db.empty() || db.size() > 63 ||
        db.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        throw EngineError("Nazwa bazy danych serwera może zawierać tylko małe litery, cyfry i znak _");
    return db;
}

// ----------------------------------------------------- restored databases

// The server's own databases: never replaced, whatever was recorded.
bool ServerOwnName(const std::string& name)
{
    return name == "postgres" || name == "template0" || name == "template1";
}

std::string QuotedIdentifier(const std::string& name)
{
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string QuotedLiteral(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// The comment a restore gives the server database it made.
std::string MarkComment(const std::string& mark)
{
    return "Baza odtworzona z kopii (" + mark + ")";
}

std::string IdentityText(const FileIdentity& id)
{
    return std::to_string(id.device) + ":" + std::to_string(id.inode);
}

struct Restored
{
    std::string identity, mark;
};

std::optional<Restored> RecordOf(Context& ctx, const std::string& name)
{
    Query q(ctx, "SELECT TOZSAMOSC, ZNACZNIK FROM SZK_BAZA_ODTWORZONA WHERE NAZWA = ?");
    q.bind(1, name);
    if (!q.step())
        return std::nullopt;
    return Restored{q.text(0), q.text(1)};
}

void Record(Context& ctx, const std::string& name, const std::string& identity, const std::string& mark)
{
    Query q(ctx, "INSERT INTO SZK_BAZA_ODTWORZONA (NAZWA, TOZSAMOSC, ZNACZNIK, CZAS) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (NAZWA) DO UPDATE SET TOZSAMOSC = excluded.TOZSAMOSC, "
                 "ZNACZNIK = excluded.ZNACZNIK, CZAS = excluded.CZAS");
    q.bind(1, name).bind(2, identity).bind(3, mark).bind(4, std::int64_t(std::time(nullptr))).exec();
}

// A database of the server by name: its oid, whether it is a template or
// the open one, and its comment.
struct ServerDatabase
{
    std::string oid;
    bool own = false;
    std::string comment;
};

std::optional<ServerDatabase> FindServerDatabase(Context& ctx, const std::string& name)
{
    Query q(ctx, "SELECT d.oid::text, CASE WHEN d.datistemplate OR d.datname = current_database() "
                 "THEN 1 ELSE 0 END, coalesce(shobj_description(d.oid, 'pg_database'), '') "
                 "FROM pg_database d WHERE d.datname = ?");
    q.bind(1, name);
    if (!q.step())
        return std::nullopt;
    return ServerDatabase{q.text(0), q.integer(1) != 0, q.text(2)};
}

// Its sessions are ended first (--force). An account that is no superuser
// may not end the server's own maintenance (autovacuum) working in it: then
// the drop without --force, which asks the maintenance to stop and waits.
void DropServerDatabase(Context& ctx, const PgLocation& server, const std::string& name, std::string& log)
{
    std::vector<std::string> drop = ConnectionArgs(server);
    drop.push_back(name);
    std::vector<std::string> forced = drop;
    forced.insert(forced.end() - 1, "--force");
    try
    {
        RunTool(ctx, PgProgram("dropdb"), forced, server.password, log);
    }
    catch (const EngineError& e)
    {
        if (std::string_view(e.what()).find("pg_signal_backend") == std::string_view::npos)
            throw;
        RunTool(ctx, PgProgram("dropdb"), drop, server.password, log);
    }
}

// A backup restored as the server database target: a new one, or one an
// earlier restore of this database made (recorded, same oid, its comment
// still the recorded mark) replaced when replace.
void RestoreOnServer(Context& ctx, const PgLocation& server, const std::string& backup,
                     const std::string& target, bool replace, std::string& log)
{
    if (ServerOwnName(target))
        throw EngineError(kMsgServerOwn);
    if (target == server.database)
        throw EngineError(kMsgLiveDatabase);
    if (std::optional<ServerDatabase> existing = FindServerDatabase(ctx, target))
    {
        if (!replace)
            throw EngineError(std::string(kMsgExists) + ": " + target);
        if (existing->own)
            throw EngineError(kMsgServerOwn);
        std::optional<Restored> made = RecordOf(ctx, target);
        if (!made || made->identity != existing->oid || existing->comment != MarkComment(made->mark))
            throw EngineError("Baza danych " + target + kMsgNotRestored);
        DropServerDatabase(ctx, server, target, log);
    }
    std::vector<std::string> create = ConnectionArgs(server);
    create.push_back(target);
    RunTool(ctx, PgProgram("createdb"), create, server.password, log);
    std::optional<ServerDatabase> made = FindServerDatabase(ctx, target);
    if (!made)
        throw EngineError("Nie utworzono bazy danych " + target);
    try
    {
        std::vector<std::string> restore = ConnectionArgs(server);
        restore.push_back("--no-owner");
        restore.push_back("--exit-on-error");
        restore.push_back("--dbname=" + target);
        restore.push_back(backup);
        RunTool(ctx, PgProgram("pg_restore"), restore, server.password, log);
        const std::string mark = RandomHex();
        ctx.db().execScript("COMMENT ON DATABASE " + QuotedIdentifier(target) + " IS " +
                            QuotedLiteral(MarkComment(mark)));
        Record(ctx, target, made->oid, mark);
    }
    catch (...)
    {
        // The database this restore made goes again, nothing else.
        std::optional<ServerDatabase> now = FindServerDatabase(ctx, target);
        std::string ignored;
        if (now && now->oid == made->oid)
        {
            try
            {
                DropServerDatabase(ctx, server, target, ignored);
            }
            catch (const EngineError&)
            {
            }
        }
        throw;
    }
}

// A copy of the open database as name in the open folder, checked, then
// named (over an older file only when replace); its report in log.
void MakeBackup(Context& ctx, const FileDescriptor& dir, const std::string& folder, const std::string& name,
                bool replace, std::string& log)
{
    struct stat st
    {
    };
    if (!replace && ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        throw EngineError(std::string(kMsgExists) + ": " + name);
    log += "Kopia bazy danych do pliku " + name + "\n";
    TemporaryFile out(dir, Slashes(folder));
    if (const std::optional<PgLocation>& server = ctx.engine().serverLocation())
    {
        std::vector<std::string> args = ConnectionArgs(*server);
        args.push_back("--format=custom");
        args.push_back("--file=" + out.pathByName());
        args.push_back(server->database);
        RunTool(ctx, PgProgram("pg_dump"), args, server->password, log);
        std::string list;
        RunTool(ctx, PgProgram("pg_restore"), {"--list", out.pathByName()}, server->password, list);
        log += "Sprawdzenie pliku kopii: ok\n";
    }
    else
    {
        SqliteHandle from(ctx.engine().currentPath(), SQLITE_OPEN_READONLY);
        SqliteHandle to(out.path(), SQLITE_OPEN_READWRITE);
        // The copy is no one's database until named: no journal and no
        // syncs of its own; the finished file is synced once, while it is
        // checked.
        to.exec("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
        CopyDatabase(ctx, from, to);
        // One file that stands alone, whatever journal the source keeps.
        to.scalar("PRAGMA journal_mode=DELETE");
        std::future<bool> synced = std::async(std::launch::async, [&out] { return out.sync(); });
        try
        {
            RequireProgramDatabase(to, log, true);
        }
        catch (...)
        {
            synced.wait();
            throw;
        }
        if (!synced.get())
            throw EngineError("Nie można zapisać pliku kopii");
    }
    out.keepAs(name, replace, {});
    log += "Rozmiar pliku: " + FileSize(dir, name) + " B\nKopia wykonana poprawnie\n";
}

// A text as a quoted value of curl's configuration.
std::string CurlQuoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n' || c == '\r')
            continue;
        out += c;
    }
    return out + "\"";
}

// Sends a finished copy to the FTP server of the settings (FTP_SERWER: a
// host, or an ftp:// or ftps:// address) by curl, the user and the
// password given on its standard input, never on its command line.
struct FtpLogIn
{
    std::string server, user;
    // What the password is stored for.
    std::string peer() const { return server + "\n" + user; }
};

FtpLogIn StoredFtpLogIn(Context& ctx)
{
    FtpLogIn l;
    Query q(ctx, "SELECT NAZWA, WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ? AND NAZWA IN ('FTP_SERWER', "
                 "'FTP_UZYTKOWNIK') ORDER BY ID_PARAMETR");
    q.bind(1, kGroup);
    while (q.step())
        (q.text(0) == "FTP_SERWER" ? l.server : l.user) = q.text(1);
    return l;
}

void SendByFtp(Context& ctx, const std::string& folder, const std::string& name, std::string& log)
{
    const FtpLogIn logIn = StoredFtpLogIn(ctx);
    const std::string& server = logIn.server;
    const std::string& user = logIn.user;
    // Only for the server and user it was stored for.
    std::string password = SecretStore::GetFor(ctx, kFtpSecret, logIn.peer());
    if (server.empty())
        throw EngineError("Nie określono adresu serwera FTP (Baza danych)");
    std::string url = server;
    if (url.find("://") == std::string::npos)
        url = "ftp://" + url;
    if (url.rfind("ftp://", 0) != 0 && url.rfind("ftps://", 0) != 0)
        throw EngineError("Adres serwera FTP musi zaczynać się od ftp:// lub ftps://");
    if (url.back() != '/')
        url += '/';
    std::string config = "user = " + CurlQuoted(user + ":" + password) + "\n";
    RunTool(ctx, "curl",
            {"--silent", "--show-error", "--connect-timeout", "30", "--config", "-", "--upload-file",
             Slashes(folder) + "/" + name, "--", url},
            {}, log, config);
    log += "Kopia przesłana na serwer FTP\n";
}

// The automatic backup's days, as the database settings keep them.
struct Schedule
{
    int dayOfMonth = 0;
    bool monthEnd = false;
    std::string weekdays; // Monday first; any character but "0" chooses the day
    bool weekdayNames = false;
    bool ftp = false;
};

Schedule ReadSchedule(Context& ctx)
{
    Schedule plan;
    Query q(ctx,
            "SELECT NAZWA, WARTOSC_TEKST, WARTOSC_INT FROM PARAMETR WHERE GRUPA = ? ORDER BY ID_PARAMETR");
    q.bind(1, kGroup);
    while (q.step())
    {
        std::string name = q.text(0);
        std::int64_t number = q.isNull(2) ? 0 : q.integer(2);
        if (name == "KOPIA_DZIEN")
            plan.dayOfMonth = static_cast<int>(number);
        else if (name == "KOPIA_MIESIAC")
            plan.monthEnd = number != 0;
        else if (name == "KOPIA_DNI_TYGODNIA")
            plan.weekdays = q.text(1);
        else if (name == "TRYB_TYGODNIOWY")
            plan.weekdayNames = number != 0;
        else if (name == "FTP_WYKONAJ")
            plan.ftp = number != 0;
    }
    return plan;
}

bool Due(const Schedule& plan, const std::tm& day)
{
    std::tm next = day;
    next.tm_mday += 1;
    std::mktime(&next);
    const std::size_t weekday = static_cast<std::size_t>((day.tm_wday + 6) % 7);
    return (plan.dayOfMonth != 0 && plan.dayOfMonth == day.tm_mday) || (plan.monthEnd && next.tm_mday == 1) ||
           (weekday < plan.weekdays.size() && plan.weekdays[weekday] != '0');
}

std::string AutomaticName(Context& ctx, const Schedule& plan, const std::tm& day)
{
    static constexpr const char* kWeekdays[] = {"poniedzialek", "wtorek", "sroda",    "czwartek",
                                                "piatek",       "sobota", "niedziela"};
    std::string base;
    if (const std::optional<PgLocation>& server = ctx.engine().serverLocation())
        base = server->database;
    else
    {
        base = ctx.engine().currentPath();
        base = base.substr(base.find_last_of('/') + 1);
        if (std::size_t dot = base.rfind('.'); dot != std::string::npos && dot > 0)
            base.resize(dot);
    }
    if (plan.weekdayNames)
        return base + "_" + kWeekdays[(day.tm_wday + 6) % 7] + ".bac";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return base + "_" + text + ".bac";
}

// The last check's report, for DODATKOWY_OPIS.
std::mutex gReportMutex;
std::string gReport;

void KeepReport(std::string text)
{
    std::lock_guard lock(gReportMutex);
    gReport = std::move(text);
}

} // namespace SZK_LOCAL
} // namespace

void SweepStaleCopies(Context& ctx)
{
    SZK_LOCAL::SweepFolders(ctx);
}

// The FTP password goes with the server and user it was stored for: a save
// that changes either drops it (the dialog's save then stores a typed one).
void KeepFtpPasswordWithItsServer(Context& ctx, const std::array<std::string, 3>& before,
                                  const std::array<std::string, 3>& after)
{
    const auto logIn = [](const std::array<std::string, 3>& p)
    { return p[0] == kGroup && (p[1] == "FTP_SERWER" || p[1] == "FTP_UZYTKOWNIK"); };
    if ((logIn(before) || logIn(after)) && before != after)
        SecretStore::Remove(ctx, kFtpSecret);
}

namespace
{

// BAZA_BACKUP PLIK OPCJE: a copy of the open database as a new file of the
// backup folder; the answer is the run's log.
Answer BazaBackup(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDatabaseBackup);
    if (ctx.writesBlocked())
        throw EngineError(kMsgWriteBlocked);
    SZK_LOCAL::SweepFolders(ctx);
    std::string folder = SZK_LOCAL::FolderParameter(ctx, kBackupFolder);
    FileDescriptor dir = SZK_LOCAL::OpenFolder(folder, kMsgNoBackupFolder);
    std::string name = SZK_LOCAL::NameInFolder(folder, req.attr("PLIK"));
    std::string log;
    SZK_LOCAL::MakeBackup(ctx, dir, folder, name, false, log);
    return Answer::Text(log);
}

// BAZA_BACKUP_AUTO [DATA]: the automatic backup of the database settings'
// schedule, for the system's daily timer (szkengine-cli): on a day of the
// schedule (today, or DATA) a copy "<database>_<day>.bac" (with
// TRYB_TYGODNIOWY "<database>_<weekday>.bac", replacing last week's), once
// a day, sent on to the FTP server with FTP_WYKONAJ; on other days nothing.
Answer BazaBackupAuto(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDatabaseBackup);
    if (ctx.writesBlocked())
        throw EngineError(kMsgWriteBlocked);
    std::string dayText = req.attr("DATA");
    std::tm day{};
    if (dayText.empty())
    {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &day);
    }
    else
    {
        std::optional<std::string> iso = DayToIso(dayText);
        if (!iso)
            throw EngineError("Niepoprawna data: " + dayText);
        day.tm_year = std::stoi(iso->substr(0, 4)) - 1900;
        day.tm_mon = std::stoi(iso->substr(5, 2)) - 1;
        day.tm_mday = std::stoi(iso->substr(8, 2));
        day.tm_hour = 12;
        std::mktime(&day);
    }
    SZK_LOCAL::Schedule plan = SZK_LOCAL::ReadSchedule(ctx);
    if (!SZK_LOCAL::Due(plan, day))
        return Answer::Text("Kopia automatyczna nie jest wykonywana w tym dniu\n");
    SZK_LOCAL::SweepFolders(ctx);
    std::string folder = SZK_LOCAL::FolderParameter(ctx, kBackupFolder);
    FileDescriptor dir = SZK_LOCAL::OpenFolder(folder, kMsgNoBackupFolder);
    std::string name = SZK_LOCAL::AutomaticName(ctx, plan, day);
    struct stat st
    {
    };
    if (!plan.weekdayNames && ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return Answer::Text("Kopia automatyczna " + name + " została już wykonana\n");
    std::string log;
    SZK_LOCAL::MakeBackup(ctx, dir, folder, name, plan.weekdayNames, log);
    if (plan.ftp)
    {
        try
        {
            SZK_LOCAL::SendByFtp(ctx, folder, name, log);
        }
        catch (const EngineError& e)
        {
            throw EngineError("Kopia " + name +
                              " została wykonana, ale nie została przesłana na serwer FTP: " + e.what());
        }
    }
    return Answer::Text(log);
}

// BAZA_ODTWORZ PLIK_KOPII PLIK_BAZY OPCJE [NADPISZ="1"]: a backup of the
// backup folder restored as a new database of the additional-database
// folder (a file, or a database of the same server); an existing one is
// replaced only with NADPISZ and only when an earlier restore of the open
// database made it; the open database, the server's own and its templates
// never.
Answer BazaOdtworz(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDatabaseRestore);
    if (ctx.writesBlocked())
        throw EngineError(kMsgWriteBlocked);
    SZK_LOCAL::SweepFolders(ctx);
    std::string backupFolder = SZK_LOCAL::FolderParameter(ctx, kBackupFolder);
    std::string targetFolder = SZK_LOCAL::FolderParameter(ctx, kDatabasesFolder);
    FileDescriptor backups = SZK_LOCAL::OpenFolder(backupFolder, kMsgNoBackupFolder);
    std::string backupName = SZK_LOCAL::NameInFolder(backupFolder, req.attr("PLIK_KOPII"));
    bool replace = req.attr("NADPISZ") == "1";
    FileDescriptor input = OpenFolderFile(SZK_LOCAL::Slashes(backupFolder), {backupName});
    if (!input.valid())
        throw EngineError("Nie znaleziono pliku kopii " + backupName);
    std::string log = "Odtworzenie bazy danych z pliku " + backupName + "\n";
    if (const std::optional<PgLocation>& server = ctx.engine().serverLocation())
    {
        std::string target =
            SZK_LOCAL::ServerDatabaseName(SZK_LOCAL::NameInFolder(targetFolder, req.attr("PLIK_BAZY")));
        SZK_LOCAL::RestoreOnServer(ctx, *server, SZK_LOCAL::Slashes(backupFolder) + "/" + backupName, target,
                                   replace, log);
        log += "Odtworzona baza danych serwera: " + target + "\n";
    }
    else
    {
        FileDescriptor dir = SZK_LOCAL::OpenFolder(targetFolder, kMsgNoDatabasesFolder);
        std::string target = SZK_LOCAL::NameInFolder(targetFolder, req.attr("PLIK_BAZY"));
        // A file is recorded by its folder's own path.
        std::string recorded = SZK_LOCAL::ResolvedFolder(dir) + "/" + target;
        const std::vector<FileIdentity> untouchable = EngineOwnFiles(ctx.engine().currentPath());
        std::optional<FileIdentity> expected;
        struct stat st
        {
        };
        if (::fstatat(dir.get(), target.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        {
            if (!replace)
                throw EngineError(std::string(kMsgExists) + ": " + target);
            const FileIdentity existing{st.st_dev, st.st_ino};
            if (std::find(untouchable.begin(), untouchable.end(), existing) != untouchable.end())
                throw EngineError(kMsgLiveDatabase);
            std::optional<SZK_LOCAL::Restored> made = SZK_LOCAL::RecordOf(ctx, recorded);
            if (!made || made->identity != SZK_LOCAL::IdentityText(existing))
                throw EngineError("Plik " + target + kMsgNotRestored);
            expected = existing;
        }
        SZK_LOCAL::TemporaryFile out(dir, SZK_LOCAL::Slashes(targetFolder));
        {
            SZK_LOCAL::SqliteHandle from("file:/proc/self/fd/" + std::to_string(input.get()) + "?immutable=1",
                                         SQLITE_OPEN_READONLY);
            SZK_LOCAL::RequireProgramDatabase(from, log);
            SZK_LOCAL::SqliteHandle to(out.path(), SQLITE_OPEN_READWRITE);
            SZK_LOCAL::CopyDatabase(ctx, from, to);
            to.scalar("PRAGMA journal_mode=DELETE");
            log += "Sprawdzenie odtworzonej bazy: " + SZK_LOCAL::Integrity(to) + "\n";
        }
        // Recorded in the command's transaction: kept only when the file is.
        SZK_LOCAL::Record(ctx, recorded, SZK_LOCAL::IdentityText(out.identity()), {});
        // A file that appeared meanwhile is not one checked above: never replaced.
        out.keepAs(target, expected.has_value(), untouchable, expected ? &*expected : nullptr);
        log += "Odtworzona baza danych: " + target + " (" + SZK_LOCAL::FileSize(dir, target) + " B)\n";
    }
    log += "Odtworzenie wykonane poprawnie\n";
    return Answer::Text(log);
}

// BAZA_DOD_SPRAWDZ PLIK: the file of an additional database is a sound
// database of this program in the additional-database folder (on a server:
// a database of the server). The report stays for DODATKOWY_OPIS.
Answer BazaDodSprawdz(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightAdditionalDatabases);
    std::string log = "Sprawdzenie dodatkowej bazy danych\n";
    try
    {
        std::string folder = SZK_LOCAL::FolderParameter(ctx, kDatabasesFolder);
        if (ctx.engine().serverLocation())
        {
            std::string target =
                SZK_LOCAL::ServerDatabaseName(SZK_LOCAL::NameInFolder(folder, req.attr("PLIK")));
            Query exists(ctx, "SELECT 1 FROM pg_database WHERE datname = ?");
            exists.bind(1, target);
            if (!exists.step())
                throw EngineError("Na serwerze nie ma bazy danych " + target);
            log += "Baza danych serwera: " + target + "\n";
        }
        else
        {
            if (folder.empty())
                throw EngineError(kMsgNoDatabasesFolder);
            std::string name = SZK_LOCAL::NameInFolder(folder, req.attr("PLIK"));
            FileDescriptor file = OpenFolderFile(SZK_LOCAL::Slashes(folder), {name});
            if (!file.valid())
                throw EngineError("Nie znaleziono pliku " + name);
            SZK_LOCAL::SqliteHandle db("file:/proc/self/fd/" + std::to_string(file.get()) + "?immutable=1",
                                       SQLITE_OPEN_READONLY);
            SZK_LOCAL::RequireProgramDatabase(db, log);
            log += "Plik: " + name + "\n";
        }
    }
    catch (const EngineError& e)
    {
        log += std::string("Błąd: ") + e.what() + "\n";
        SZK_LOCAL::KeepReport(log);
        throw;
    }
    log += "Baza danych jest poprawna\n";
    SZK_LOCAL::KeepReport(log);
    return Answer::Ok();
}

// DODATKOWY_OPIS: the report of the last check.
Answer DodatkowyOpis(Context&, const Request&)
{
    std::lock_guard lock(SZK_LOCAL::gReportMutex);
    return Answer::Text(SZK_LOCAL::gReport);
}

// BAZA_FTP_HASLO_ZAPISZ HASLO: the FTP password of the automatic backup,
// kept apart from the parameters so that no read answers it, for the server
// and user the settings name (the window saves them before it).
Answer BazaFtpHasloZapisz(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightDatabaseSettings);
    SecretStore::PutFor(ctx, kFtpSecret, SZK_LOCAL::StoredFtpLogIn(ctx).peer(), req.attr("HASLO"));
    return Answer::Ok();
}

const Handler kHandlers[] = {
    {"BAZA_FTP_HASLO_ZAPISZ", nullptr, &BazaFtpHasloZapisz, kWrite | RightOf(kRightDatabaseSettings)},
    {"BAZA_BACKUP", nullptr, &BazaBackup, kRead | kOneWriter | RightOf(kRightDatabaseBackup)},
    {"BAZA_BACKUP_AUTO", nullptr, &BazaBackupAuto, kRead | kOneWriter | RightOf(kRightDatabaseBackup)},
    {"BAZA_ODTWORZ", nullptr, &BazaOdtworz, kWrite | kOneWriter | RightOf(kRightDatabaseRestore)},
    {"BAZA_DOD_SPRAWDZ", nullptr, &BazaDodSprawdz, kRead | RightOf(kRightAdditionalDatabases)},
    {"DODATKOWY_OPIS", nullptr, &DodatkowyOpis, kRead | RightOf(kRightAdditionalDatabases)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
