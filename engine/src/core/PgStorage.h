// The PostgreSQL storage: one server connection (libpq), statements prepared
// on the server and cached by text, "?" and ":NAME" parameters rewritten to
// "$n", the Polish collation "PL" of the schema. Writers are serialised by
// a transaction-level advisory lock (as SQLite's write lock does), or, for
// the commands the engine can run again, ordered by the server itself at
// SERIALIZABLE isolation. A lost connection answers "TCP: ..." until the
// database is opened again.
// BEGIN (with the writers' lock), SAVEPOINT and RELEASE wait until the next
// statement and go to the server with it in one round trip (a pipeline), or
// with the COMMIT; so does a statement run later (Statement::execLater).
#pragma once

#include "core/Storage.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace szk::engine
{

// Said (in the log and "Aktywność serwera") of a server account that is a
// superuser, after "konto serwera NAME jest ", and of one that may make
// roles (on PostgreSQL 15 it may grant itself the server's own roles, its
// programs and files among them), after "konto serwera NAME ma ".
inline constexpr const char* kMsgSuperuser =
    "superużytkownikiem: program ma wtedy prawa do plików i programów serwera oraz do wszystkich jego baz; "
    "wystarczy zwykłe konto właściciela bazy";
inline constexpr const char* kMsgCreateRole =
    "prawo CREATEROLE: może nim nadać sobie role serwera, także prawo do jego plików i programów; wystarczy "
    "zwykłe konto właściciela bazy";

// Where a server database is: the database name (PLIK_BAZY), the server and
// port, and the server's own user and password from the workstation's
// configuration. The password is never logged nor answered.
struct PgLocation
{
    std::string database;
    std::string server;
    std::string port;
    std::string user;
    std::string password;
    // The folder of the server's files (PLIK AKCJA="WYSLIJ"), configured per
    // workstation: a server database has no folder beside it.
    std::string filesFolder;
    // "server:port/database": the key the engine compares locations by.
    std::string key() const;
};

class PgStorage : public Storage
{
public:
    // Connects; throws EngineError ("TCP: ...") when the server cannot be
    // reached or refuses the connection.
    PgStorage(const PgLocation& location, const std::atomic<bool>* stopFlag);
    ~PgStorage() override;

    const std::string& path() const override { return key_; }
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
    std::int64_t lastInsertId() const override { return lastInsertId_; }
    std::int64_t changes() const override { return changes_; }
    const std::vector<ColumnInfo>& tableColumns(std::string_view table) override;
    std::string_view textCollation() const override { return " COLLATE PL"; }
    void setReadOnly(bool readOnly) override;
    void invalidateCache() override;
    std::int64_t connectionId() const override;
    int connectionSocket() const override;
    bool isServer() const override { return true; }
    void setOneWriter(bool oneWriter) override { oneWriter_ = oneWriter; }
    void awaitWritesInFlight() override;
    bool conflicted() const override { return conflicted_; }
    void clearConflicts() override
    {
        conflicted_ = false;
        overloaded_ = false;
    }
    std::uint64_t writesCommitted() const override { return writesCommitted_; }
    bool assumeLater(std::string_view sql, std::int64_t expected) override;

    PGconn* handle() const { return conn_; }

    // "?", "?NNN" and ":NAME" parameters as "$n" (names in order of first
    // appearance); LIKE matches without regard to letter case, as SQLite's.
    static std::string Translate(std::string_view sql, std::vector<std::string>& names);

private:
    friend class PgStatement;
    struct Prepared
    {
        std::string name;
        std::vector<std::string> params; // ":NAME" of each $n, empty for "?"
        std::vector<unsigned> types;     // column type oids
        std::vector<std::string> columns;
        std::string pkReturning; // the id column an INSERT hands back
        std::string text;        // as sent to the server
        // Some parameter's type follows from nothing in the text ("? IS
        // NULL"): it is prepared again for the types of the bound values.
        bool typedByValues = false;
        std::vector<unsigned> fixedTypes; // known types of those parameters, 0 elsewhere
        bool reads = false;               // a SELECT (or a WITH of SELECTs) that locks and changes nothing
        // The columns' element names and field tags of a record answer
        // (lower and upper case), made at the first answer.
        mutable std::vector<std::string> elements;
        mutable Statement::FieldTags tags[2];
    };
    // Parameter types of a text where parameter `ambiguous` is tested for
    // NULL before its type is known; 0 for those typed by their values.
    // A command waiting to go to the server with the next one: a
    // transaction command's text, or a prepared statement's name and values.
    // The id an INSERT sent later made, filled in when its result comes.
    struct InsertedId
    {
        bool pending = true;
        std::int64_t id = 0;
    };
    struct Waiting
    {
        std::string text;
        bool prepared = false;
        std::vector<std::optional<std::string>> values;
        std::shared_ptr<InsertedId> inserted; // an INSERT whose id is read
        bool assumption = false;              // see assumeLater()
        bool isCommand(std::string_view command) const { return !prepared && text == command; }
    };
    std::vector<unsigned> parameterTypes(const std::string& text, int ambiguous);
    // The types to prepare a text with so that the server need not guess
    // any: a parameter used only in NULL tests (or not at all) is a text,
    // one also used elsewhere takes the type those uses give it (found by
    // preparing the text without its NULL tests). Empty: nothing to give.
    std::vector<unsigned> declaredTypes(const std::string& text, std::size_t count);
    // The name of the statement prepared with these parameter types.
    std::string preparedFor(const Prepared& p, std::vector<unsigned> types);
    // The name of the INSERT prepared without the RETURNING added to it
    // (for a write nothing reads back).
    std::string plainFor(const Prepared& p);
    PGresult* guardedPrepare(const std::string& name, const std::string& text,
                             const std::vector<unsigned>& types);
    // The result of the statement sent; a stop requested meanwhile cancels
    // it on the server. Null when the connection is gone.
    PGresult* awaitResult();
    // Runs statements without parameters (after those waiting); throws on
    // failure.
    void run(const std::string& sql);
    // The transaction commands waiting, sent now (before a call that needs
    // the server in the transaction's state).
    void flush();
    // The result of a prepared statement sent with the commands waiting
    // before it; the first failure among them.
    // A read (reads) that is the first statement of a read transaction goes
    // alone, as a statement of its own: the transaction begins with the
    // next one, if any comes.
    PGresult* execPrepared(const std::string& name, const std::vector<const char*>& params,
                           bool reads = false);
    // The commands in one round trip (a pipeline): the first failure among
    // them, else the last one's result; null when the connection is gone.
    PGresult* pipeline(const std::vector<Waiting>& commands);
    // Throws for a failed result (see fail()).
    void require(PGresult* r);
    // Whether a prepared statement waits (it must reach the server).
    bool statementWaits() const;
    // The prepared statement with these values goes with the next command.
    void defer(const std::string& name, const std::vector<std::optional<std::string>>& values,
               std::shared_ptr<InsertedId> inserted = nullptr);
    // The result of a command sent in a pipeline: the id of an INSERT whose
    // id is read.
    void noteInserted(const Waiting& command, const PGresult* r);
    // Throws the operator's text for a failed call (SQLSTATE decides).
    [[noreturn]] void fail(const char* sqlState, const std::string& detail) const;
    // Takes the result of a read's COMMIT sent unanswered (settle()), then
    // throws when the connection is gone.
    void checkConnection();
    void requireConnected() const;
    // The result of a read's COMMIT sent unanswered taken, and the pipeline
    // it went in left: before anything goes to the server outside a
    // pipeline.
    void settle();
    // Takes the results up to the pipeline's next synchronisation point.
    void takeSync();
    // Back to one statement at a time once a pipeline's results are taken.
    void leavePipeline();
    std::shared_ptr<const Prepared> prepared(std::string_view sql);

    std::string key_;
    PGconn* conn_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    bool readOnly_ = false;
    bool oneWriter_ = true;
    bool writing_ = false; // a write transaction is open
    mutable bool conflicted_ = false;
    // The conflict was the server's lock tables running full.
    mutable bool overloaded_ = false;
    // A value taken unread (assumeLater()) was found moved: since the last
    // commit, and in the failure being reported.
    bool assumptionFailed_ = false;
    mutable bool assumptionBroken_ = false;
    std::uint64_t writesCommitted_ = 0;
    // Transaction commands not sent yet, and whether BEGIN is among them.
    std::vector<Waiting> waiting_;
    bool beginWaiting_ = false;
    // A read transaction's COMMIT went to the server in a pipeline left
    // open, its result still to be taken: the server ends the transaction
    // on receiving it, and the next command's statements follow it in the
    // same pipeline without waiting for its answer.
    bool commitUnread_ = false;
    // Whether the running transaction sent nothing but reads (its COMMIT
    // can fail on nothing but the connection).
    bool readsOnly_ = true;
    // A read transaction that sent nothing yet: its first statement, when
    // it only reads, needs no transaction of its own (each statement of a
    // read sees the data committed when it starts, in a transaction or not).
    bool readNotBegun_ = false;
    int savepoints_ = 0; // open in the running transaction
    std::int64_t lastInsertId_ = 0;
    std::int64_t changes_ = 0;
    int nextName_ = 1;
    // Looked up by the text without a copy of it; the statement taken last
    // is compared first (a command mostly runs the one it ran before).
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<const Prepared>, TextHash, std::equal_to<>> cache_;
    const std::pair<const std::string, std::shared_ptr<const Prepared>>* lastPrepared_ = nullptr;
    // The check assumeLater() prepared last, and the query it checks.
    std::string assumedSql_;
    std::shared_ptr<const Prepared> assumed_;
    std::unordered_map<std::string, std::string> typedNames_; // name + types -> prepared name
    std::map<std::string, std::vector<ColumnInfo>, std::less<>> tables_;
};

} // namespace szk::engine
