// Internal API of the data engine, for command handlers and named queries.
//
// A command text arrives as one XML element (converted to UTF-8 already). The
// engine answers it in three layers, the first match wins:
//   3. C++ handlers (Handler), registered by command name and variant;
//   2. named queries (NamedQuery): command form -> parameterised SQL -> shape;
//   1. the generic layer by the naming convention (FAMILY_DANE, FAMILY_LISTA,
//      FAMILY_NOWY, ... or FAMILY TYP_AKCJI="DANE" ...) over the table FAMILY
//      whose key column is ID_FAMILY.
// Element names are made canonical (upper case) when the text is parsed.
// The variant of an entry is matched against the request's action
// (Request::action: the first non-empty of TYP_AKCJI, AKCJA and TYP, upper
// case), the one reading of it that dispatch, rights and handlers share; an
// entry with no variant (nullptr) takes any request of that name that no
// entry with a variant took.
//
// Registering a file's entries (a static table per file, one registrar):
//
//   namespace {
//   Answer OsobaDane(Context& ctx, const Request& req)
//   {
//       Query q(ctx, "SELECT * FROM OSOBA WHERE ID_OSOBA = ?");
//       q.bind(1, req.attrInt("ID_OSOBA"));
//       return RecordFromQuery(q, "OSOBA");
//   }
//   const Handler kHandlers[] = {
//       {"OSOBA_DANE", nullptr, &OsobaDane, kRead},
//       {"KLIENT", "ZMIEN", &KlientZmien, kWrite},
//   };
//   const NamedQuery kQueries[] = {
//       {"OPERATOR_LISTA", nullptr, Shape::Table,
//        "SELECT ID_OPERATOR AS ID, NAZWISKO, IMIE, USER_NAME FROM OPERATOR"
//        " WHERE (:STATUS IS NULL OR STATUS = :STATUS) $WARUNEK $KOLEJNOSC",
//        kRead, "OPERATOR"},
//   };
//   const Registrar kReg(kHandlers, kQueries);
//   } // namespace
//
// Sources below engine/src/ are compiled straight into the shared library
// (an object library, never a static archive), so such registrars are never
// dropped by the linker.
//
// The generic layer takes column values from the attributes, from POLE
// children (NAZWA, WARTOSC) and from child elements named like a column
// (their text or WARTOSC); other attributes are ignored. Lists filter by
// every non-empty attribute naming a column ("Kow*" is a prefix), by
// WARUNEK_SQL (ParseCondition) and sort by KOLEJNOSC (ParseOrder), default
// by the key; FORMAT="XMLSTR" asks for text rows. _USUN sets STATUS to 2
// where the table has STATUS, otherwise deletes; _USUN/_SKASUJ without a
// key filter by the column attributes given and refuse to run without any.
// An insert or update inside a TRANSAKCJA (or FAMILY TYP_AKCJI="ZAPIS")
// remembers its key (Context::rememberId); a later ID_X column sent as 0,
// or not sent to an insert, takes the remembered ID_X. It answers only the
// tables of the schema; tables SZK_* and the column OPERATOR.HASLO are out
// of its reach: never answered, filtered or sorted on (a handler may still
// set HASLO through Context::generic's overrides). Numbers written to number
// columns are parsed strictly. Reads and writes go through the rights hook
// with canonical names (FAMILY_LISTA, FAMILY_NOWY, FAMILY_EDYTUJ, ...).
//
// A command whose root element carries KLUCZ_ZAPISU (a key the workstation
// made for one write) runs with the key and its answer stored in its own
// transaction, per operator; the same key again is answered from there
// without running (a write sent again after a lost connection). An answer
// beyond a bound is not kept: its key then refuses the command again, saying
// it ran. Session and connection commands (kPublic, kNoSchema) keep no key.
//
// Every command needs a logged-in operator unless its entry carries kPublic;
// while no database is open (or it has no schema yet) only kNoSchema entries
// run.
//
// Errors: throw EngineError("Polish text") anywhere; the command then answers
// ERR with that text and everything it wrote is rolled back. That is the only
// way a handler refuses: it never makes an ERR answer itself. Every handler
// (but kNoSchema ones) runs inside one SQL transaction, committed only when
// it answers OK; so do named queries of shape Status or flagged kWrite and
// the generic inserts, updates and deletes. TRANSAKCJA and FAMILY
// TYP_AKCJI="ZAPIS" run all their children inside it (savepoints nest);
// only writes of the generic layer, nested ZAPIS batches and the commands
// sent inside a transaction (kNestedCommands in Engine.cpp) run nested, never
// connection or session commands, and elements nest kMaxElementDepth deep at
// most. Handlers that only read run in a read transaction.
// "STOP" interrupts running SQL and Context::checkStop; the command then
// answers ERR kMsgStopped with everything rolled back. Never log a password,
// a digest or a whole command text.
#pragma once

#include "core/Storage.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace szk::engine
{

// ---------------------------------------------------------------- errors

// Answered as ERR with what() as DESC.
class EngineError : public std::runtime_error
{
public:
    explicit EngineError(const std::string& desc) : std::runtime_error(desc) {}
};

// Thrown by Context::checkStop (and by SQL interrupted through "STOP").
class Stopped : public EngineError
{
public:
    Stopped();
};

// A line of the engine's log (the file named by SZK_ENGINE_LOG, created
// 0600, else the standard error): details kept from the operator, such as
// the database's own error texts. Never a password, a digest or a command.
void EngineLog(std::string_view line);

// Fixed texts of the engine.
inline constexpr const char* kMsgStopped = "Przerwano na żądanie użytkownika";
inline constexpr const char* kMsgNoSchema = "Baza danych nie została utworzona";
inline constexpr const char* kMsgNotOpen = "Baza danych nie jest otwarta";
inline constexpr const char* kMsgWriteBlocked = "Zapis do bazy danych nie jest możliwy";
inline constexpr const char* kMsgNotLoggedIn = "Operator nie jest zalogowany";
inline constexpr const char* kMsgNotFound = "Nie znaleziono danych";
inline constexpr const char* kMsgChangedByAnother =
    "Dane zostały zmienione przez innego operatora po ich odczytaniu. Zapis nie został wykonany.";
// kMsgNotFound of a record named with its change counter.
inline constexpr const char* kMsgDeletedByAnother =
    "Nie znaleziono danych: mogły zostać usunięte przez innego operatora po ich odczytaniu. Zapis nie "
    "został wykonany.";
inline constexpr const char* kMsgNoChangeCounter = "Brak numeru zmiany rekordu: odczytaj dane ponownie";
// The change counter of the records the edit dialogs change (ZMIANA_NR).
inline constexpr const char* kChangeCounter = "ZMIANA_NR";

// ---------------------------------------------------------------- request

// Read-only view of one element of the command text. Names compare exactly.
class Request
{
public:
    Request() = default;
    explicit Request(pugi::xml_node node) : node_(node) {}

    bool valid() const { return bool(node_); }
    std::string_view name() const;
    bool has(std::string_view attr) const;
    // Attribute text, or def when the attribute is missing.
    std::string attr(std::string_view attr, std::string_view def = {}) const;
    // Leading decimal number of the attribute (blanks and a sign allowed);
    // def when it is missing or holds no digits. A record id (ID, ID_...)
    // is read strictly (RecordIdValue): other text is refused.
    std::int64_t attrInt(std::string_view attr, std::int64_t def = 0) const;
    double attrDouble(std::string_view attr, double def = 0) const; // "2,5" and "2.5"
    // The action, the one reading of it for dispatch, rights and handlers:
    // TYP_AKCJI or AKCJA in upper case, TYP without them (for a command whose
    // TYP spells its action, TYP always); empty when none. Action attributes
    // that disagree throw EngineError.
    std::string action() const;
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // Element children, all or by name, in document order.
    std::vector<Request> children() const;
    std::vector<Request> children(std::string_view name) const;
    Request child(std::string_view name) const; // first of that name; invalid when none
    Request firstChild() const;
    Request next() const; // next sibling element; invalid when none

    // Own text (PCDATA and CDATA joined), "<-CEND->" turned back into "]]>".
    std::string text() const;
    // Value of a child given as <NAME WARTOSC="v"/> or <NAME>v</NAME>; def
    // when the child is missing.
    std::string childValue(std::string_view name, std::string_view def = {}) const;
    // WARTOSC (or ID) values of a list child such as <TYPY><TYP WARTOSC="3"/>...</TYPY>.
    std::vector<std::string> childList(std::string_view list, std::string_view item) const;

    pugi::xml_node node() const { return node_; }

private:
    pugi::xml_node node_;
};

// Leading decimal number of a text as the client reads it; def without digits.
std::int64_t TextToInt(std::string_view text, std::int64_t def = 0);

// Strict numbers of values that are written: blanks around, an optional
// sign and digits (a decimal also one "." or "," with digits after); false
// for anything else ("0.2e1", "12abc", "0x10", "").
bool ParseStrictInteger(std::string_view text, std::int64_t& out);

// A record id's attribute: "ID" or "ID_..." in any case.
bool IsRecordIdName(std::string_view name);
// The value of a record id's attribute, read strictly (blanks around, an
// optional sign, digits); nullopt for another attribute or a blank value;
// throws EngineError for any other text ("1; DROP TABLE ZAPIS", "12abc").
std::optional<std::int64_t> RecordIdValue(std::string_view name, std::string_view text);
bool ParseStrictDecimal(std::string_view text, double& out);

// The canonical form of a command, table or column name: ASCII upper case,
// as SQLite compares names. Element names are made canonical when a command
// text is parsed, so every check sees one spelling.
std::string CanonicalName(std::string_view name);

// Characters XML 1.0 allows in a document.
bool XmlCharAllowed(std::uint32_t c);
// What in a command text XML 1.0 forbids (a control character other than
// tab, line feed and return, a UTF-16 surrogate, U+FFFE, U+FFFF), described
// for the refusal; empty when nothing. *returns (when given) tells whether
// it holds a carriage return.
std::string ForbiddenCharacter(std::string_view text, bool* returns = nullptr);

// Bounds of a command text.
inline constexpr std::size_t kMaxCommandBytes = 64u << 20; // 64 MiB
inline constexpr int kMaxElementDepth = 32;

// ---------------------------------------------------------------- answer

// Column type codes of table answers: integer family 2,3,4,5,14,25; decimal
// 6,7,8; anything else is text.
inline constexpr int kTypeText = 1;
inline constexpr int kTypeInteger = 3;
inline constexpr int kTypeDecimal = 7;
int TypeCode(ColumnKind kind);

struct Column
{
    std::string name;
    int type = kTypeText;
};

using Fields = std::vector<std::pair<std::string, std::string>>;
using Row = std::vector<std::string>;

// Above this many rows a table answer goes out as text rows (SDATA/STRD).
inline constexpr std::size_t kTextRowsThreshold = 20000;

// One answer. Texts are UTF-8; the envelope is written by the engine.
class Answer
{
public:
    enum class Kind
    {
        Status,  // no DATA
        Record,  // DATA > element > fields
        Table,   // DATA > PAR, DESC, TABLE (or SDATA > PAR, DESC, STRD)
        Id,      // the id as the text of DATA
        Payload, // one CDATA section in DATA (HTML page or other text)
        Xml,     // ready markup inside DATA
    };

    static Answer Ok();
    static Answer Info(std::string desc); // OK with an information DESC
    // One record; element names the record element (the family by default).
    static Answer Record(const Fields& fields, std::string_view element = "REKORD");
    // The same written straight from the current row of a query.
    static Answer Record(const class Query& row, std::string_view element);
    // A column's value once more under another name.
    struct Alias
    {
        std::string_view sent;   // the element written
        std::string_view column; // the column whose value it holds
    };
    // The same with the columns' names in upper case, then each alias whose
    // column the row has.
    static Answer Record(const class Query& row, std::string_view element, std::span<const Alias> aliases);
    // The row's first `columns` columns, names in upper case, then the fields given.
    static Answer Record(const class Query& row, std::string_view element, int columns, const Fields& more);
    static Answer Table(const std::vector<Column>& columns, const std::vector<Row>& rows,
                        bool textRows = false);
    static Answer Id(std::int64_t id);
    static Answer Html(std::string page); // an HTML page (see HtmlPage) or any text payload
    static Answer Text(std::string text) { return Html(std::move(text)); }
    // Markup placed inside DATA as it stands; the caller escapes values
    // (XmlEscape) and keeps it well formed.
    static Answer Xml(std::string markup);
    // A read's expected refusal (ERR with desc), returned instead of thrown;
    // the dispatch ends it as a thrown EngineError (nothing committed, logged
    // or run after it) and throws it where a returned one could be missed
    // (a write, a command nested in another).
    static Answer Refusal(std::string desc) { return Error(std::move(desc)); }

    Answer& withDesc(std::string desc); // DESC on an OK answer
    bool ok() const { return ok_; }
    Kind kind() const { return kind_; }
    const std::string& desc() const { return desc_; }
    std::int64_t id() const { return id_; }
    // The DATA (or SDATA) element, or empty for a status answer.
    std::string data() const;
    // The same appended to out, and its size.
    void appendData(std::string& out) const;
    std::size_t dataSize() const;
    // The whole envelope, UTF-8, without the XML declaration; in pieces
    // without copying a large answer.
    std::string envelope() const;
    void writeEnvelope(const std::function<void(std::string_view)>& write) const;

private:
    // An ERR answer comes from the engine's dispatch alone, out of the
    // EngineError a handler throws (or the Refusal a read returns, which the
    // dispatch ends the same way).
    friend class Engine;
    static Answer Error(std::string desc);
    friend class TableWriter;
    friend class HtmlPageAnswer;
    friend const char* WireAnswer(const Answer& answer, std::string_view declaration);
    std::string header() const;
    // The envelope's pieces in order, after the given header.
    template <class Write> void eachPiece(std::string_view header, Write&& write) const
    {
        write(header);
        if (ok_)
        {
            write(std::string_view(head_));
            if (arena_)
                write(std::string_view(arenaText()));
            for (const std::string& p : pieces_)
                write(std::string_view(p));
            write(std::string_view(data_));
        }
        write(std::string_view("</RESULT>"));
    }
    static const std::string& arenaText();
    bool arena_ = false;     // the rows stand in this thread's answer buffer
    bool asciiHead_ = false; // head_ is known to be ASCII: the same in windows-1250
    bool ok_ = true;
    Kind kind_ = Kind::Status;
    std::string desc_;
    std::string head_;                // table head (PAR, DESC), in front of the rows
    std::vector<std::string> pieces_; // table rows, in pieces of about 64 KB
    std::string data_;
    std::int64_t id_ = 0;
};

// Writes a table answer row by row without keeping rows in between.
class TableWriter
{
public:
    explicit TableWriter(std::vector<Column> columns, bool textRows = false);
    // The columns of a table of static storage, kept where they are.
    explicit TableWriter(std::span<const Column> staticColumns, bool textRows = false);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;
    void beginRow();
    void cell(std::string_view text); // cells in column order
    void endRow();
    // A whole row: beginRow, a cell of each text, endRow.
    void row(std::span<const std::string_view> cells);
    std::size_t rows() const { return rows_; }
    Answer finish();

private:
    void put(std::string_view s);
    void flush();
    std::vector<Column> columns_;
    std::span<const Column> static_; // the columns when kept where they are
    bool textRows_;
    std::vector<std::string> body_;
    bool arena_ = false; // writing into this thread's answer buffer
    bool finished_ = false;
    std::size_t rows_ = 0;
    // Rows are put together here, then appended to this thread's answer
    // buffer (which becomes the entry point's answer in place, without a
    // copy), or kept in pieces of this size when that buffer is taken.
    static constexpr std::size_t kChunk = 1 << 16;
    std::unique_ptr<char[]> chunk_;
    std::size_t used_ = 0;
};

// Escaping for element text and attribute values.
// The local time now, "YYYY-MM-DD HH:MM:SS".
std::string LocalStamp();
// The same into a buffer (ended by a NUL).
constexpr std::size_t kStampSize = 20;
void LocalStamp(char (&out)[kStampSize]);
// A file's operations log numbers a write of the time STAMP from
// LogKeyOf(STAMP) (the first 14 digits of the time, zeros after a day), the
// writes of one second in turn: the ids follow the times, and a range of
// times is a range of ids (to the next second's key, exclusive).
constexpr std::int64_t kLogWritesPerSecond = 65536;
std::int64_t LogKeyOf(std::string_view stamp);
std::string XmlEscape(std::string_view text);
void AppendXmlEscaped(std::string& out, std::string_view text);

// A plain HTML 4.01 page whose title names it; body is ready HTML. The page
// declares windows-1250 and its lines end with CR LF. Without heading the
// title is not repeated as the body's first heading (a body bringing its own).
std::string HtmlPage(std::string_view title, std::string_view body, bool heading = true);
// HtmlPage's text up to the body, and after it.
void AppendHtmlPageHead(std::string& out, std::string_view title, bool heading = true);
inline constexpr std::string_view kHtmlPageTail = "\r\n</body>\r\n</html>\r\n";
std::string HtmlEscape(std::string_view text);
void AppendHtmlEscaped(std::string& out, std::string_view text);
// An HTML table of column captions and rows, values escaped.
std::string HtmlTable(const std::vector<Column>& columns, const std::vector<Row>& rows);
// HtmlTable's text in parts: its caption row, one row, its end.
void AppendHtmlTableHead(std::string& out, const std::vector<Column>& columns);
void AppendHtmlTableRow(std::string& out, std::span<const std::string_view> cells);
inline constexpr std::string_view kHtmlTableTail = "</table>";

// ---------------------------------------------------------------- session

enum class Access
{
    Read,
    Insert,
    Update,
    Delete,
    Write, // any other change
};

struct Session
{
    std::int64_t operatorId = 0; // 0: nobody logged in
    std::string userName;
    int operatorType = 0; // OPERATOR.TYP (bit 2: administrator)
    std::string clientAddress, clientMac, clientComputer;
    // The digest the operator logged in with, in memory only: switching to
    // an additional database (BAZA_OTWORZ ZMIANA_BAZY="1") checks it against
    // that database's operator of the same name.
    std::string loginDigest;
    // SESJA.ID_SESJI of the log-in in the database open (0: none there).
    std::int64_t sessionRow = 0;
    // The school year this log-in works in after ZMIANA_ROKU ("2026",
    // "2026_1"); empty: the operator's own year, else the system's.
    std::string schoolYear;
    // The operator has to change his password before anything else is
    // answered (PasswordChangeDue when the session began or came back).
    bool passwordChangeDue = false;
    bool loggedIn() const { return operatorId != 0; }
};

// The logged-in operator's rights as the rights check reads them: read once
// and kept while the stamp stays the same (a file's data version, a
// server's rights version, checked once a command on a server).
struct RightsMemo
{
    std::uint64_t storage = 0; // the storage's serial(), 0: empty
    std::int64_t operatorId = 0;
    std::uint64_t stamp = 0;     // the data or rights version read under
    std::uint64_t command = 0;   // the command that last checked the stamp
    std::uint64_t assumed = 0;   // the command that took the stamp unread (Storage::assumeLater)
    std::uint64_t readAgain = 0; // the command that reads it whatever
    bool controlOn = false;
    std::vector<std::int64_t> granted; // sorted; the unit's locks taken out
};

class Context;

// The values a write sends for the columns of a table, found in one pass
// over the request: for each column (by its index in `columns`), then for
// each further name of `more`, the attribute of that name, else the first
// POLE child naming it (NAZWA; WARTOSC or its text), else the first child
// element of that name (WARTOSC or its text); nullopt when none.
// `generation`: the storage's schemaGeneration() when `columns` is its
// tableColumns() list, else 0.
std::vector<std::optional<std::string>> SentColumnValues(const Request& req,
                                                         const std::vector<ColumnInfo>& columns,
                                                         std::span<const std::string_view> more = {},
                                                         std::uint64_t generation = 0);
// The same into `out`, whose room stays for the next call.
void SentColumnValues(const Request& req, const std::vector<ColumnInfo>& columns,
                      std::span<const std::string_view> more, std::uint64_t generation,
                      std::vector<std::optional<std::string>>& out);
// The one value a write sends for the column `name`, found as above.
std::optional<std::string> SentColumnValue(const Request& req, std::string_view name);

// What a write is about to do; the hook answers an empty text to allow it
// or the Polish reason to refuse it.
// The command and action are canonical: the generic layer names its writes
// FAMILY_NOWY, FAMILY_EDYTUJ, FAMILY_USUN or FAMILY_SKASUJ (empty action)
// whatever spelling the request used. A write of the generic layer gives the
// values it will store (as stored) and, for an update, the record's key.
struct AssignedValue
{
    std::string column;
    Value value;
};
struct AccessCheck
{
    std::string_view command; // canonical command name
    std::string_view family;  // table or family of the access
    Access access;
    const Request& request;
    std::string_view action = {};
    const std::vector<AssignedValue>* values = nullptr;
    std::int64_t id = 0;
    // The registry row's rule (or the family's); nullptr: none declared.
    const struct AccessRule* rule = nullptr;
};
using RightsHook = std::string (*)(Context& ctx, const AccessCheck& check);

// ---------------------------------------------------------------- database

// A prepared statement on the context's storage with throwing helpers.
class Query
{
public:
    Query(Context& ctx, std::string_view sql);
    Query(Storage& db, std::string_view sql);

    Query& bind(int index, const Value& v);
    Query& bind(int index, std::int64_t v) { return bind(index, Value(v)); }
    Query& bind(int index, int v) { return bind(index, Value(std::int64_t(v))); }
    Query& bind(int index, double v) { return bind(index, Value(v)); }
    Query& bind(int index, std::string_view v) { return bind(index, Value(std::string(v))); }
    Query& bind(int index, const char* v) { return bind(index, Value(std::string(v))); }
    Query& bind(int index, const std::string& v) { return bind(index, Value(v)); }
    Query& bindNull(int index) { return bind(index, Value()); }
    // Binds v where a text stays where it is: v outlives the statement's run.
    Query& bindKept(int index, const Value& v);
    // Binds values to ?1, ?2, ... in order.
    Query& bindAll(const std::vector<Value>& values);
    // Binds every ":NAME" parameter from the request's attribute NAME (NULL
    // when missing), ":_OPERATOR" from the session.
    Query& bindRequest(const Request& req, const Session* session = nullptr);

    bool step();         // next row
    std::int64_t exec(); // runs to the end (0: the storage's changes() counts the changed rows)
    // Runs with the transaction's next statement or its commit (see
    // Statement::execLater): for a write nothing later reads back.
    void execLater() { stmt_->execLater(); }
    int columns() const;
    std::string name(int column) const;
    // The same valid while the query lives.
    std::string_view nameView(int column) const;
    ColumnKind kind(int column) const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::string_view textView(int column) const;
    // The same by the column's name in the result (its alias when it has
    // one); a name the result does not have throws EngineError, so a changed
    // SELECT cannot silently shift what a loader reads.
    int column(std::string_view name) const;
    bool isNull(std::string_view name) const { return isNull(column(name)); }
    std::int64_t integer(std::string_view name) const { return integer(column(name)); }
    double real(std::string_view name) const { return real(column(name)); }
    std::string text(std::string_view name) const { return text(column(name)); }
    std::string_view textView(std::string_view name) const { return textView(column(name)); }
    Statement& statement() { return *stmt_; }
    const std::vector<std::string>& elementNames() const { return stmt_->elementNames(); }
    const Statement::FieldTags& fieldTags(bool upper) const { return stmt_->fieldTags(upper); }

private:
    std::unique_ptr<Statement> stmt_;
};

// The element names of the statement's columns (see Statement::elementNames).
void ElementNamesOf(const Statement& statement, std::vector<std::string>& out);
// The tags of those element names (see Statement::fieldTags).
void FieldTagsOf(const std::vector<std::string>& elements, bool upper, Statement::FieldTags& out);

// Answers made from a query that has not been stepped yet.
Answer RecordFromQuery(Query& q, std::string_view element); // ERR kNotFound when no row
Answer TableFromQuery(Query& q, bool textRows = false, Context* progressCtx = nullptr);
Answer IdFromQuery(Query& q); // first column of the first row; 0 when no row
Answer HtmlFromQuery(Query& q, std::string_view title);
std::vector<Column> ColumnsOf(Query& q);

// SQL transaction scope; nested scopes use savepoints. Rolls back unless
// commit() was called.
class Transaction
{
public:
    // A read transaction (deferred: no write lock until something is written).
    enum Kind
    {
        kWriteTx,
        kReadTx,
    };
    explicit Transaction(Context& ctx, Kind kind = kWriteTx);
    // The same on a storage outside any command (opening, creating and
    // upgrading a database).
    explicit Transaction(Storage& db, Kind kind = kWriteTx);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Storage& db_;
    std::string savepoint_;
    bool done_ = false;
};

// ---------------------------------------------------------------- client SQL texts

// Columns that a client's condition or order text may name: upper-case name
// -> SQL expression emitted for it (usually the name itself).
class ColumnSet
{
public:
    ColumnSet() = default;
    ColumnSet(std::initializer_list<std::string_view> names);
    explicit ColumnSet(const std::vector<ColumnInfo>& columns);
    void add(std::string_view name, std::string_view expr = {}, bool text = false);
    bool has(std::string_view name) const;
    const std::string* expr(std::string_view name) const; // nullptr when not allowed
    bool isText(std::string_view name) const;
    // Table names and aliases a column may be qualified with ("o.NAZWISKO").
    void addQualifier(std::string_view name);
    bool hasQualifier(std::string_view name) const;
    // The names following FROM and JOIN of a query, with their aliases.
    void addQualifiersOf(std::string_view sql);

private:
    struct Entry
    {
        std::string expr;
        bool text;
    };
    std::map<std::string, Entry, std::less<>> cols_;
    std::vector<std::string> qualifiers_;
};

struct SqlFragment
{
    std::string sql;          // with "?" placeholders
    std::vector<Value> binds; // in placeholder order
};

// A condition text of the client (WARUNEK_SQL, FILTR, ...): comparisons of a
// column ([alias.]NAME, or UPPER/LOWER of one) with a literal or a column by
// =, <>, !=, <, >, <=, >=, [NOT] LIKE, [NOT] IN (literals), IS [NOT] NULL,
// joined by AND, OR, NOT and parentheses. Literals are bound, names checked
// against the set. Throws EngineError on anything else.
SqlFragment ParseCondition(std::string_view text, const ColumnSet& columns);
// An order text (KOLEJNOSC): comma list of [alias.]NAME or UPPER/LOWER(NAME),
// each optionally ASC or DESC. Returns the list for ORDER BY (without the
// keywords); text columns get the Polish collation. Throws EngineError.
std::string ParseOrder(std::string_view text, const ColumnSet& columns, std::string_view collation);

// ---------------------------------------------------------------- context

class Engine;

// What a handler sees of the engine while it runs one command.
class Context
{
public:
    Context(Engine& engine, Storage* db);

    // The open database; throws EngineError when there is none.
    Storage& db();
    Session& session();
    bool writesBlocked() const;

    // Progress text for InformacjaZwrotna (UTF-8).
    void progress(std::string text);
    // Throws Stopped when "STOP" was asked; call it in long loops.
    void checkStop();

    // Refuses (throws EngineError) when writes are blocked, nobody is logged
    // in or the rights hook says no.
    void requireWrite(const Request& req, std::string_view family, Access access);
    void requireWrite(const AccessCheck& check);
    // Refuses a read the rights hook says no to.
    void requireRead(const AccessCheck& check);

    // Ids of the running write, by key column ("ID_OSOBA" -> 12): the generic
    // inserts and updates remember their key here, so that a later element of
    // the same TRANSAKCJA with id 0 or no id refers to it.
    void rememberId(std::string_view key, std::int64_t id);
    std::int64_t createdId(std::string_view key) const; // 0 when none
    // The attribute's id, or the remembered one when it is 0 or missing.
    std::int64_t resolveId(const Request& req, std::string_view key) const;
    std::int64_t lastId() const { return lastId_; } // id of the latest insert or update

    // Runs a nested command inside the running write (all three layers);
    // throws EngineError with its text when it answers ERR.
    Answer run(const Request& child);
    // The generic layer alone; overrides replace (or add) column values.
    // The table's rule is not checked again: the handler's row was. With
    // sentRead the overrides hold every column value the request sends, in
    // its stored form: the request's values are not read again.
    Answer generic(const Request& req, const Fields& overrides = {}, bool sentRead = false);
    // Columns of a table (empty when there is none).
    const std::vector<ColumnInfo>& table(std::string_view name) { return db().tableColumns(name); }

    Engine& engine() { return engine_; }
    // The write key (KLUCZ_ZAPISU) the running command came with; empty
    // when none.
    const std::string& writeKey() const { return writeKey_; }
    void setWriteKey(std::string key) { writeKey_ = std::move(key); }
    // Work outside the database (a message's delivery, core/Outbox.h): run
    // in order after the command's last commit, outside any transaction and
    // any writers' lock, each step free to replace the answer. A command
    // that is refused, or runs again after a conflict, runs none of it.
    using AfterCommit = std::function<void(Context&, Answer&)>;
    void afterCommit(AfterCommit step) { afterCommit_.push_back(std::move(step)); }
    void runAfterCommit(Answer& answer);
    // A history entry kept even when the running command is refused: written
    // after the command ends (and after its rollback) in a write of its own,
    // so that a refused attempt stays on record.
    struct Attempt
    {
        std::string table;
        std::int64_t element = 0;
        std::string description, detail;
    };
    void recordAttempt(Attempt attempt) { attempts_.push_back(std::move(attempt)); }
    // The one short write of a command that fetched first (kFetchesFirst):
    // the function runs in a write transaction of its own, which takes the
    // command's row of the operations log.
    void writeFetched(const std::function<void()>& write);
    void writeAttempts();
    // Depth of nested runs (TRANSAKCJA and ZAPIS children).
    int depth() const { return depth_; }
    // The command's number among the engine's commands (from 1).
    std::uint64_t serial() const { return serial_; }

    // The operations log: the engine names an operator's command of the
    // generic layer before it runs; its write puts the row in the log just
    // before it commits (once). A handler's write is logged by the engine.
    void expectLoggedWrite(const Request& req);
    void logExpectedWrite();
    // `action`: the request's action (Request::action) read already.
    void logWrite(const Request& req, std::int64_t startMs, std::string_view startText,
                  std::string_view action);

private:
    struct ExpectedWrite
    {
        std::string name, action, startText;
        std::int64_t startMs = 0;
    };
    std::optional<ExpectedWrite> expected_;

private:
    Engine& engine_;
    Storage* db_;
    std::uint64_t serial_;
    int depth_ = 0;
    // A write remembers a few keys: looked up one by one.
    std::vector<std::pair<std::string, std::int64_t>> ids_;
    std::int64_t lastId_ = 0;
    std::vector<Attempt> attempts_;
    std::string writeKey_;
    std::vector<AfterCommit> afterCommit_;
};

// ---------------------------------------------------------------- registration

using HandlerFn = Answer (*)(Context& ctx, const Request& req);

enum HandlerFlags : unsigned
{
    kRead = 0,
    kWrite = 1u << 0,    // checked against blocking and rights; one SQL transaction
    kPublic = 1u << 1,   // allowed before log-in
    kNoSchema = 1u << 2, // allowed while the database is opened without schema or closed
    // Writes its own bookkeeping (log-in rows, keep-alive) without being a
    // write of the operator: takes the write lock at once instead of the
    // read transaction of other reading handlers.
    kLocksForWrite = 1u << 3,
    // Acts outside the database (files, folders, backups, programs, mail)
    // or commits more than once: on a server its writes take the writers'
    // lock, one at a time, and it never runs again after a conflict. Other
    // writes on a server run at SERIALIZABLE isolation, and a command whose
    // transaction lost a conflict to another workstation's runs again from
    // the start (nothing of it was committed).
    kOneWriter = 1u << 4,
    // Fetches from an outside server before it writes: the handler runs with
    // no transaction open (its rights are read first in a read of their
    // own) and keeps what it fetched in one short write of its own
    // (Context::writeFetched), which takes the operations log's row.
    kFetchesFirst = 1u << 5,
};

// Who may run a command: every registry row names one. Data-dependent
// rules (levels, own lists, a city's locks) stay in the handler, on top.
enum class Who : std::uint8_t
{
    Unset,         // no rule: refused, and the registry test fails
    BeforeLogIn,   // database opening, log-in, connection (kPublic)
    LoggedIn,      // any logged-in operator: harmless dictionaries
    Rights,        // under rights control one of the rights (the windows that send it)
    Administrator, // an administrator only, whatever the rights control says
    OwnRecord,     // the operator's own record (ID_OPERATOR), else one of the rights
};

inline constexpr std::size_t kMaxRuleRights = 24;

struct AccessRule
{
    Who who = Who::Unset;
    std::int64_t rights[kMaxRuleRights] = {};
    // The change counter an edit must carry: the counted table whose record
    // the command's root names by its key.
    const char* counted = nullptr;
    // Every element below the root edits one record of the counted table
    // (a save of several records' parts): each must carry its counter.
    bool countedInElements = false;
    // Reads the state it acts on inside its own write transaction: sent
    // without change counters on purpose.
    bool readsInsideWrite = false;
};

constexpr AccessRule BeforeLogIn()
{
    return {Who::BeforeLogIn};
}
constexpr AccessRule AnyOperator()
{
    return {Who::LoggedIn};
}
constexpr AccessRule AdminOnly()
{
    return {Who::Administrator};
}
template <typename... N> constexpr AccessRule RightOf(N... numbers)
{
    static_assert(sizeof...(N) >= 1 && sizeof...(N) <= kMaxRuleRights);
    return {Who::Rights, {static_cast<std::int64_t>(numbers)...}};
}
// One of the rights of a named list.
template <std::size_t N> constexpr AccessRule RightOf(const std::int64_t (&numbers)[N])
{
    static_assert(N >= 1 && N <= kMaxRuleRights);
    AccessRule rule{Who::Rights};
    for (std::size_t i = 0; i < N; ++i)
        rule.rights[i] = numbers[i];
    return rule;
}
// The own record passes; another one needs one of the rights (none: only an
// administrator).
template <typename... N> constexpr AccessRule OwnRecord(N... numbers)
{
    static_assert(sizeof...(N) <= kMaxRuleRights);
    return {Who::OwnRecord, {static_cast<std::int64_t>(numbers)...}};
}
// A rule with the counter its edit must carry.
constexpr AccessRule Counted(AccessRule rule, const char* table)
{
    rule.counted = table;
    return rule;
}
// A rule whose command's elements each edit a record of the table and carry
// its counter.
constexpr AccessRule CountedInElements(AccessRule rule, const char* table)
{
    rule.counted = table;
    rule.countedInElements = true;
    return rule;
}
constexpr AccessRule ReadsInsideWrite(AccessRule rule)
{
    rule.readsInsideWrite = true;
    return rule;
}

// The flags and the rule of a registry row, written "kWrite | RightOf(1040)".
struct EntryAccess
{
    unsigned flags = 0;
    AccessRule rule;
    constexpr EntryAccess(unsigned f) : flags(f) {}
    constexpr EntryAccess(unsigned f, AccessRule r) : flags(f), rule(r) {}
};
constexpr EntryAccess operator|(unsigned flags, AccessRule rule)
{
    return {flags, rule};
}

struct Handler
{
    const char* command; // root element name
    const char* variant; // TYP_AKCJI / AKCJA / TYP value, or nullptr for any
    HandlerFn fn;
    EntryAccess access;
};

enum class Shape
{
    Record, // first row as a record (ERR kMsgNotFound when none)
    Table,  // all rows
    Id,     // first column of the first row, 0 when none
    Html,   // all rows as an HTML page titled by title
    Text,   // first column of the first row as a text payload ("" when none)
    Status, // runs the statement(s); OK
};

// SQL may hold several statements separated by ";" (Status shape only).
// Parameters ":NAME" are bound from the request's attributes (NULL when
// missing; canonical integers as integers) and ":_OPERATOR" from the
// session. "$WARUNEK" is replaced by " AND (condition)" from WARUNEK_SQL and
// "$KOLEJNOSC" by " ORDER BY ..." from KOLEJNOSC (or orderDefault), both
// checked against the columns of table (or of the query's own result when
// table is nullptr).
struct NamedQuery
{
    const char* command;
    const char* variant;
    Shape shape;
    const char* sql;
    EntryAccess access;
    const char* title; // record element name, or HTML page title
    const char* table = nullptr;
    const char* orderDefault = nullptr;
};

// The rules of a table reached through the generic layer (FAMILY_DANE,
// FAMILY_LISTA, FAMILY_NOWY, ...): every table of the schema has one.
// The parameter groups read only by name (the database settings, the PESEL
// lists, the e-register service), under their windows' rights: a list of
// parameters that names no group leaves them out.
#define SZK_NAMED_ONLY_PARAMETER_GROUPS "'BAZA_DANYCH', 'CZARNA_LST', 'PESEL', 'INT_E_DZN'"

struct FamilyRule
{
    const char* family;
    AccessRule read;
    AccessRule write;
};

// A table's check of the generic layer's reads on top of its rule, handed
// on by a handler or not: the record a read names, a list as a whole. It
// throws EngineError to refuse.
using FamilyReadGuard = void (*)(Context& ctx, const Request& req, bool list);
struct FamilyGuard
{
    const char* family;
    FamilyReadGuard read;
};

// Maps TRANSAKCJA TYP to the key whose remembered id the transaction answers
// (e.g. {"UCZEN", "ID_KLIENT"}); without an entry it answers the id of its
// latest insert or update, or OK when there was none.
struct TransactionKind
{
    const char* typ;
    const char* key;
};

// Registers static tables; priority decides between two entries of the same
// command and variant (the higher wins; the framework's own defaults use 0,
// registrars default to 1).
class Registrar
{
public:
    explicit Registrar(std::span<const Handler> handlers, int priority = 1);
    explicit Registrar(std::span<const NamedQuery> queries, int priority = 1);
    Registrar(std::span<const Handler> handlers, std::span<const NamedQuery> queries, int priority = 1);
    explicit Registrar(std::span<const TransactionKind> kinds);
    explicit Registrar(std::span<const FamilyRule> families);
    explicit Registrar(std::span<const FamilyGuard> guards);
    explicit Registrar(RightsHook hook);
};

// ---------------------------------------------------------------- log-in

// The framework's log-in (SESJA_LOGIN USER_NAME HASLO=digest [NUMER_MAC
// NUMER_IP_WEWN KOMP_NAZWA]): checks an active OPERATOR row and sets the session;
// throws EngineError "Niepoprawna nazwa użytkownika lub hasło" otherwise. A
// handler that overrides SESJA_LOGIN may call it and answer its own start page.
// A refused log-in leaves the session in force as it was.
Answer LoginOperator(Context& ctx, const Request& req);
// The log-in's parts: the session the request would start (throwing as
// LoginOperator does, the session in force untouched), the session put in
// force, and what a refusal leaves when nobody is logged in (nothing of an
// earlier session, not even for a re-attach).
Session CheckedLogIn(Context& ctx, const Request& req);
void StartSession(Context& ctx, Session s);
void EndSessionUnlessLoggedIn(Context& ctx);

} // namespace szk::engine
