// Storage behind the engine: one abstract interface so that a PostgreSQL back
// end can stand beside the SQLite one. Every value reaches SQL as a bound
// parameter; SQL texts given here stay within what SQLite and PostgreSQL both
// accept (parameters are written "?" or ":NAME").
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace szk::engine
{

// A bound value or a column value: NULL, integer, real or UTF-8 text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// A text that is a canonical decimal integer becomes an integer, anything
// else stays text (so "007" and a PESEL keep their leading zeros).
Value ValueFromText(std::string_view text);
std::string ValueToText(const Value& v);

// Column families of the declared type; they decide the answer's type code
// and whether ORDER BY uses the Polish collation.
enum class ColumnKind
{
    Integer,
    Decimal,
    Text,
};

struct ColumnInfo
{
    std::string name;     // as declared (upper case by convention)
    std::string declType; // declared type text
    ColumnKind kind = ColumnKind::Text;
    bool primaryKey = false;
    bool notNull = false;
    std::string defaultValue; // SQL text of the default, empty when none
};

// A prepared statement. Errors throw EngineError (EngineCore.h); an interrupt
// requested through the stop flag throws Stopped.
class Statement
{
public:
    virtual ~Statement() = default;
    // Parameters are 1-based, as in SQL.
    virtual void bind(int index, const Value& value) = 0;
    virtual void bindNamed(std::string_view name, const Value& value) = 0; // ":NAME"; ignored when absent
    // Text bound without a copy where the storage allows: it must stay as it
    // is until the statement was stepped (for bulk loads).
    virtual void bindTextView(int index, std::string_view text) { bind(index, Value(std::string(text))); }
    virtual int parameterCount() const = 0;
    virtual std::string parameterName(int index) const = 0; // without the leading ':'
    // Next row: true while there is one.
    virtual bool step() = 0;
    // Runs the statement to its end no later than the storage's next
    // statement or commit in the running transaction (a server sends it with
    // that one); its failure fails that one. Nothing of it is read: neither
    // rows nor changes() nor lastInsertId(). Not stepped afterwards.
    virtual void execLater()
    {
        while (step())
        {
        }
    }
    // An INSERT whose new row's id is all that is read back: run as
    // execLater() where the storage can, outside savepoints (true: its id
    // is insertedId(), known once it went with the next statement or the
    // commit), else now (false: lastInsertId() as after a step).
    virtual bool insertLater()
    {
        while (step())
        {
        }
        return false;
    }
    // The id the INSERT of insertLater() made (sent now if it still waits).
    virtual std::int64_t insertedId() { return 0; }
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual std::string_view columnName(int column) const = 0; // 0-based, valid while the statement lives
    virtual ColumnKind columnKind(int column) const = 0;       // from the declared type, else the value
    virtual bool isNull(int column) const = 0;
    virtual std::int64_t integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // Text of the value; valid until the next step.
    virtual std::string_view text(int column) const = 0;
    // The columns' names as elements of a record answer (each character
    // that cannot stand in an element name made '_'); a storage keeps them
    // with its prepared statement where it can.
    virtual const std::vector<std::string>& elementNames() const;
    // The tags of the columns' fields in a record answer, each column's
    // "<NAME>" then "</NAME>" (its element name, in upper case when asked),
    // in one text; a storage keeps them with its prepared statement where
    // it can.
    struct FieldTags
    {
        std::string text;
        std::vector<std::uint32_t> at; // where each column's tags start; the text's size last
        // Columns looked up before by their upper-case element name (-1: none).
        mutable std::vector<std::pair<std::string, int>> found;
        std::string_view open(std::size_t c) const
        {
            return std::string_view(text).substr(at[c], (at[c + 1] - at[c] - 1) / 2);
        }
        std::string_view close(std::size_t c) const
        {
            const std::size_t open = (at[c + 1] - at[c] - 1) / 2;
            return std::string_view(text).substr(at[c] + open, at[c + 1] - at[c] - open);
        }
        // The column whose element name is the upper-case name; -1 when none.
        int column(std::string_view upperName) const;
    };
    virtual const FieldTags& fieldTags(bool upper) const;
    // The first column of that name; -1 when the result has none.
    virtual int columnIndex(std::string_view name) const;

protected:
    mutable std::vector<std::string> elementNames_;
    mutable FieldTags fieldTags_;
};

class Storage
{
public:
    virtual ~Storage() = default;
    // A number no other storage opened by this process had: memos kept for
    // one connection compare it, never the object's address, which a later
    // connection may reuse.
    std::uint64_t serial() const { return serial_; }
    // A number that changes whenever the table descriptions are dropped
    // (invalidateCache), never the same for two storages: a memo of a
    // tableColumns() list made under it still holds while it stays.
    std::uint64_t schemaGeneration() const { return schemaGeneration_; }
    virtual const std::string& path() const = 0;
    // Prepared statements are cached by their text; the returned object must
    // not outlive the storage.
    virtual std::unique_ptr<Statement> prepare(std::string_view sql) = 0;
    // Runs a script of several statements without parameters (schema only).
    virtual void execScript(std::string_view sql) = 0;
    virtual void begin() = 0;     // a write transaction (takes the write lock)
    virtual void beginRead() = 0; // deferred: locks only what it comes to use
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual void savepoint(std::string_view name) = 0;
    virtual void release(std::string_view name) = 0;
    virtual void rollbackTo(std::string_view name) = 0;
    virtual std::int64_t lastInsertId() const = 0;
    virtual std::int64_t changes() const = 0;
    // Columns of a table of the schema (any letter case; never the engine's
    // built-in tables nor table-valued functions), empty when there is no
    // such table. Cached until the schema changes.
    virtual const std::vector<ColumnInfo>& tableColumns(std::string_view table) = 0;
    // SQL text appended to a text column in ORDER BY for the Polish order.
    virtual std::string_view textCollation() const = 0;
    // Refuses any change of data while set.
    virtual void setReadOnly(bool readOnly) = 0;
    // Whether the database file is read through a map of it (as opened) or
    // copied page by page into the page cache; a file only, outside a
    // transaction.
    virtual void setFileMapped(bool /*mapped*/) {}
    // Drops cached statements and table descriptions (after a schema change).
    virtual void invalidateCache() = 0;
    // The server connection's id (a database server only), else 0.
    virtual std::int64_t connectionId() const { return 0; }
    // The socket of a server connection, else -1.
    virtual int connectionSocket() const { return -1; }
    // True for a database server shared by several workstations.
    virtual bool isServer() const { return false; }
    // A stamp that moves with every change of the database, by this
    // connection or another one, read inside the running transaction;
    // nullopt when the storage has none (a server).
    virtual std::optional<std::uint64_t> changeStamp() { return std::nullopt; }
    // How a server orders the write transactions begun from now on: one at
    // a time under the writers' lock (the default, as SQLite's one writer),
    // or each at SERIALIZABLE isolation, where the server's row locks and
    // conflict checks order them and a conflict refuses the loser (see
    // conflicted()).
    virtual void setOneWriter(bool /*oneWriter*/) {}
    // Whether a write transaction since the last clearConflicts() failed on
    // a conflict with another connection's (a serialization failure or a
    // deadlock); such a transaction never commits.
    virtual bool conflicted() const { return false; }
    virtual void clearConflicts() {}
    // Before a write that lost a conflict runs again: waits, briefly, until
    // the server's write transactions in flight have ended, so that it
    // reads what won.
    virtual void awaitWritesInFlight() {}
    // A server's transaction (a write, or a read that may run again) takes
    // the value of a query (one integer, 0 without a row) to be `expected`
    // without reading it: it is checked with the transaction's next
    // statements (a read's first one in its round trip), and a value moved
    // meanwhile, or one dropped unchecked by a rollback, makes the
    // transaction a conflict (conflicted()): the command runs again and reads
    // it. False where the storage cannot (a savepoint sent is open, writes
    // not ordered by conflicts, or such a check failed since the last
    // commit): read it now.
    virtual bool assumeLater(std::string_view /*sql*/, std::int64_t /*expected*/) { return false; }
    // Write transactions committed so far on this connection.
    virtual std::uint64_t writesCommitted() const { return 0; }

protected:
    void newSchemaGeneration() { schemaGeneration_ = NextSerial(); }

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }
    const std::uint64_t serial_ = NextSerial();
    std::uint64_t schemaGeneration_ = NextSerial();
};

} // namespace szk::engine
