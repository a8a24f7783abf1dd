#include "core/PgStorage.h"

#include "core/EngineCore.h"

#include "core/PgLibrary.h"
#include "core/ScopeExit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <poll.h>

namespace szk::engine
{

namespace
{

// Type oids of pg_type.
constexpr Oid kOidBool = 16;
constexpr Oid kOidInt8 = 20;
constexpr Oid kOidInt2 = 21;
constexpr Oid kOidInt4 = 23;
constexpr Oid kOidOid = 26;
constexpr Oid kOidFloat4 = 700;
constexpr Oid kOidFloat8 = 701;
constexpr Oid kOidNumeric = 1700;

// The writers' lock: one writer at a time on the whole database, as on SQLite.
constexpr const char* kWriterLock = "SELECT pg_advisory_xact_lock(582971)";
// Every serializable write holds this one shared; a write that lost a
// conflict takes it alone for a moment before it runs again, so that it
// waits for the writes in flight (the one it lost to among them).
constexpr const char* kWritesInFlight = "SELECT pg_advisory_xact_lock_shared(582972)";
constexpr const char* kAwaitWritesInFlight =
    "SET LOCAL lock_timeout = '1s'; SELECT pg_advisory_xact_lock(582972)";

constexpr const char* kMsgBusy = "Baza danych jest zajęta przez inne stanowisko; spróbuj ponownie";
constexpr const char* kMsgOverloaded =
    "Serwer bazy danych jest przeciążony: zapis nie został wykonany; spróbuj ponownie za chwilę";

ColumnKind KindOfOid(Oid t)
{
    switch (t)
    {
    case kOidBool:
    case kOidInt8:
    case kOidInt2:
    case kOidInt4:
    case kOidOid:
        return ColumnKind::Integer;
    case kOidFloat4:
    case kOidFloat8:
    case kOidNumeric:
        return ColumnKind::Decimal;
    default:
        return ColumnKind::Text;
    }
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsIdentifier(std::string_view s)
{
    if (s.empty() || s.size() > 63)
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

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the text written so far ends with the word COLLATE (and blanks).
bool AfterCollate(std::string_view out)
{
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back())))
        out.remove_suffix(1);
    return out.size() >= 7 && Upper(out.substr(out.size() - 7)) == "COLLATE" &&
           (out.size() == 7 || !IsWordChar(out[out.size() - 8]));
}

// "INSERT INTO NAME" at the start of a statement: the table's name.
std::string InsertTarget(std::string_view sql)
{
    std::size_t i = 0;
    auto skip = [&]
    {
        while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
            ++i;
    };
    auto word = [&]
    {
        skip();
        std::size_t from = i;
        while (i < sql.size() && IsWordChar(sql[i]))
            ++i;
        return Upper(sql.substr(from, i - from));
    };
    if (word() != "INSERT" || word() != "INTO")
        return {};
    return word();
}

// The text of a bound value as the server reads it.
std::optional<std::string> ParamText(const Value& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return std::nullopt;
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v))
    {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return std::string(buf);
    }
    return std::get<std::string>(v);
}

// The type a value is sent as where the text does not give one.
unsigned TypeOfValue(const Value& v)
{
    if (std::holds_alternative<std::int64_t>(v))
        return kOidInt8;
    if (std::holds_alternative<double>(v))
        return kOidFloat8;
    return 0;
}

constexpr Oid kOidText = 25;

// "$N" of the server's "could not determine data type of parameter $N".
int IndeterminateParameter(const char* message)
{
    const char* at = message ? std::strstr(message, "parameter $") : nullptr;
    return at ? std::atoi(at + 11) : 0;
}

// A failed statement's message: the result's own (a later savepoint command
// clears the connection's), else the connection's.
std::string ErrorText(const PGresult* r, PGconn* conn)
{
    const char* m = r ? PgLibrary().PQresultErrorMessage(r) : nullptr;
    return m && *m ? std::string(m) : std::string(conn ? PgLibrary().PQerrorMessage(conn) : "");
}

// A failed statement's message for the engine's log: its SQLSTATE's primary
// line and the names of the constraint, table and column, never the DETAIL
// lines, which quote a row's values ("Key (pesel)=(...)"). A quoted part of
// the primary line that names none of them is a value ("invalid input syntax
// for type date: \"...\"") and is left out.
std::string LoggedError(const PGresult* r, PGconn* conn)
{
    const char* primary = r ? PgLibrary().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!primary || !*primary)
    {
        // No result of the server's: the library's own text (a lost
        // connection, the host and user), never a row's.
        std::string text = ErrorText(r, conn);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }
    struct Name
    {
        int field;
        const char* caption;
    };
    static const Name kNames[] = {{PG_DIAG_CONSTRAINT_NAME, "ograniczenie"},
                                  {PG_DIAG_TABLE_NAME, "tabela"},
                                  {PG_DIAG_COLUMN_NAME, "kolumna"},
                                  {PG_DIAG_DATATYPE_NAME, "typ"},
                                  {PG_DIAG_SCHEMA_NAME, nullptr}};
    std::vector<std::string_view> names;
    std::string named;
    for (const Name& n : kNames)
    {
        const char* v = PgLibrary().PQresultErrorField(r, n.field);
        if (!v || !*v)
            continue;
        names.emplace_back(v);
        if (n.caption)
            named += std::string(named.empty() ? " (" : ", ") + n.caption + " " + v;
    }
    if (!named.empty())
        named += ")";
    std::string text;
    for (const char* at = primary; *at;)
    {
        const char* open = std::strchr(at, '"');
        const char* close = open ? std::strchr(open + 1, '"') : nullptr;
        if (!close)
        {
            text += at;
            break;
        }
        text.append(at, open + 1);
        const std::string_view quoted(open + 1, static_cast<std::size_t>(close - open - 1));
        text += std::find(names.begin(), names.end(), quoted) != names.end() ? std::string(quoted) : "...";
        text += '"';
        at = close + 1;
    }
    return text + named;
}

struct ResultHolder
{
    PGresult* r = nullptr;
    ~ResultHolder() { PgLibrary().PQclear(r); }
};

} // namespace

std::string PgLocation::key() const
{
    return server + ":" + port + "/" + database;
}

std::string PgStorage::Translate(std::string_view sql, std::vector<std::string>& names)
{
    std::string out;
    out.reserve(sql.size() + 16);
    int positional = 0;
    for (std::size_t i = 0; i < sql.size();)
    {
        char c = sql[i];
        if (c == '\'' || c == '"')
        {
            std::size_t end = i + 1;
            while (end < sql.size())
            {
                if (sql[end] == c)
                {
                    if (end + 1 < sql.size() && sql[end + 1] == c)
                    {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = std::min(end + 1, sql.size());
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-')
        {
            std::size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '?')
        {
            std::size_t j = i + 1;
            while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
                ++j;
            int n = j > i + 1 ? std::atoi(std::string(sql.substr(i + 1, j - i - 1)).c_str()) : ++positional;
            if (j > i + 1)
                positional = std::max(positional, n);
            if (static_cast<int>(names.size()) < n)
                names.resize(n);
            out += "$" + std::to_string(n);
            i = j;
            continue;
        }
        if (c == ':' && i + 1 < sql.size() &&
            (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_') &&
            (i == 0 || sql[i - 1] != ':'))
        {
            std::size_t j = i + 1;
            while (j < sql.size() && IsWordChar(sql[j]))
                ++j;
            std::string name(sql.substr(i + 1, j - i - 1));
            std::size_t n = 0;
            for (std::size_t k = 0; k < names.size(); ++k)
            {
                if (names[k] == name)
                    n = k + 1;
            }
            if (n == 0)
            {
                names.push_back(name);
                n = names.size();
            }
            out += "$" + std::to_string(n);
            i = j;
            continue;
        }
        if (IsWordChar(c) && (i == 0 || !IsWordChar(sql[i - 1])))
        {
            std::size_t j = i;
            while (j < sql.size() && IsWordChar(sql[j]))
                ++j;
            std::string_view w = sql.substr(i, j - i);
            std::string upper = Upper(w);
            if (upper == "LIKE")
                out += "ILIKE";
            else if (upper == "BINARY" && AfterCollate(out))
                out += "\"C\""; // SQLite's byte order
            else if (upper == "IS")
            {
                // SQLite's "a IS b" / "a IS NOT b" compare NULLs as values.
                std::size_t k = j;
                auto nextWord = [&sql](std::size_t& at)
                {
                    while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at])))
                        ++at;
                    std::size_t from = at;
                    while (at < sql.size() && IsWordChar(sql[at]))
                        ++at;
                    return Upper(sql.substr(from, at - from));
                };
                std::size_t afterIs = k;
                std::string next = nextWord(k);
                bool negated = next == "NOT";
                std::size_t operand = negated ? k : afterIs;
                if (negated)
                {
                    std::size_t probe = k;
                    next = nextWord(probe);
                }
                if (next == "NULL" || next == "TRUE" || next == "FALSE" || next == "DISTINCT" ||
                    next == "UNKNOWN")
                    out.append(w);
                else
                {
                    out += negated ? "IS DISTINCT FROM" : "IS NOT DISTINCT FROM";
                    j = operand;
                }
            }
            else if (upper == "CROSS")
            {
                // SQLite's "CROSS JOIN t ON ..." (a fixed join order) is an inner join.
                std::size_t k = j;
                while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k])))
                    ++k;
                bool withOn = false;
                if (Upper(sql.substr(k, 4)) == "JOIN")
                {
                    std::size_t at = k + 4;
                    while (at < sql.size())
                    {
                        while (at < sql.size() && !IsWordChar(sql[at]))
                            ++at;
                        std::size_t from = at;
                        while (at < sql.size() && IsWordChar(sql[at]))
                            ++at;
                        std::string word = Upper(sql.substr(from, at - from));
                        if (word == "ON")
                        {
                            withOn = true;
                            break;
                        }
                        if (word == "JOIN" || word == "WHERE" || word == "GROUP" || word == "ORDER" ||
                            word == "LIMIT" || word == "USING" || word.empty())
                            break;
                    }
                }
                out += withOn ? "INNER" : std::string(w);
            }
            else
                out.append(w);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

class PgStatement : public Statement
{
public:
    PgStatement(PgStorage& owner, std::shared_ptr<const PgStorage::Prepared> p)
        : owner_(owner), keep_(std::move(p)), p_(*keep_), values_(p_.params.size()), bound_(p_.params.size()),
          columns_(&p_.columns), types_(&p_.types)
    {
    }
    ~PgStatement() override { PgLibrary().PQclear(result_); }

    void bind(int index, const Value& v) override
    {
        if (index < 1 || index > static_cast<int>(values_.size()))
            throw EngineError("Niepoprawna wartość pola");
        values_[index - 1] = ParamText(v);
        bound_[index - 1] = TypeOfValue(v);
    }
    void bindNamed(std::string_view name, const Value& v) override
    {
        for (std::size_t k = 0; k < p_.params.size(); ++k)
        {
            if (p_.params[k] == name)
            {
                values_[k] = ParamText(v);
                bound_[k] = TypeOfValue(v);
            }
        }
    }
    int parameterCount() const override { return static_cast<int>(p_.params.size()); }
    std::string parameterName(int index) const override
    {
        return index >= 1 && index <= static_cast<int>(p_.params.size()) ? p_.params[index - 1]
                                                                         : std::string();
    }
    bool step() override
    {
        if (!result_)
        {
            execute();
            row_ = -1;
        }
        if (!rows_)
            return false;
        ++row_;
        return row_ < rowCount_;
    }
    void execLater() override
    {
        if (!owner_.inTransaction())
        {
            Statement::execLater();
            return;
        }
        if (owner_.stop_ && owner_.stop_->load(std::memory_order_relaxed))
            throw Stopped();
        // Nothing reads its rows: an INSERT goes without the id it would hand back.
        owner_.defer(p_.pkReturning.empty() || p_.typedByValues ? preparedName() : owner_.plainFor(p_),
                     values_);
    }
    bool insertLater() override
    {
        // Only an INSERT whose result is its id, in a write transaction
        // outside savepoints: a failure there ends the transaction whole,
        // whichever call of it reports it.
        if (p_.pkReturning.empty() || !owner_.writing_ || owner_.savepoints_ != 0 || !owner_.inTransaction())
            return Statement::insertLater();
        if (owner_.stop_ && owner_.stop_->load(std::memory_order_relaxed))
            throw Stopped();
        inserted_ = std::make_shared<PgStorage::InsertedId>();
        owner_.defer(preparedName(), values_, inserted_);
        return true;
    }
    std::int64_t insertedId() override
    {
        if (inserted_ && inserted_->pending)
            owner_.flush();
        return inserted_ ? inserted_->id : 0;
    }
    void reset() override
    {
        PgLibrary().PQclear(result_);
        result_ = nullptr;
        rowCount_ = fieldCount_ = 0;
        row_ = -1;
    }
    int columnCount() const override { return static_cast<int>(columns_->size()); }
    std::string_view columnName(int c) const override
    {
        return c < columnCount() ? std::string_view((*columns_)[c]) : std::string_view();
    }
    // Kept with the prepared statement, whose columns stay (unless its
    // types follow the values bound).
    const std::vector<std::string>& elementNames() const override
    {
        if (p_.typedByValues)
            return Statement::elementNames();
        if (p_.elements.size() != columns_->size())
            ElementNamesOf(*this, p_.elements);
        return p_.elements;
    }
    const FieldTags& fieldTags(bool upper) const override
    {
        if (p_.typedByValues)
            return Statement::fieldTags(upper);
        const std::vector<std::string>& elements = elementNames();
        FieldTags& tags = p_.tags[upper ? 1 : 0];
        if (tags.at.size() != elements.size() + 1)
            FieldTagsOf(elements, upper, tags);
        return tags;
    }
    ColumnKind columnKind(int c) const override
    {
        return c < columnCount() ? KindOfOid((*types_)[c]) : ColumnKind::Text;
    }
    bool isNull(int c) const override { return !valid(c) || PgLibrary().PQgetisnull(result_, row_, c); }
    std::int64_t integer(int c) const override
    {
        if (!valid(c))
            return 0;
        const char* t = PgLibrary().PQgetvalue(result_, row_, c);
        if ((*types_)[c] == kOidBool)
            return t[0] == 't' ? 1 : 0;
        return std::strtoll(t, nullptr, 10);
    }
    double real(int c) const override
    {
        return valid(c) ? std::strtod(PgLibrary().PQgetvalue(result_, row_, c), nullptr) : 0;
    }
    std::string_view text(int c) const override
    {
        if (!valid(c))
            return {};
        const PgApi& pq = PgLibrary();
        if ((*types_)[c] == kOidBool)
            return pq.PQgetvalue(result_, row_, c)[0] == 't' ? "1" : "0";
        return std::string_view(pq.PQgetvalue(result_, row_, c), pq.PQgetlength(result_, row_, c));
    }

private:
    bool valid(int c) const { return rows_ && row_ >= 0 && row_ < rowCount_ && c >= 0 && c < fieldCount_; }
    // The name the statement is prepared under for the values bound.
    std::string preparedName()
    {
        if (!p_.typedByValues)
            return p_.name;
        std::vector<unsigned> types = bound_;
        for (std::size_t k = 0; k < types.size() && k < p_.fixedTypes.size(); ++k)
        {
            if (p_.fixedTypes[k] != 0)
                types[k] = p_.fixedTypes[k];
        }
        return owner_.preparedFor(p_, std::move(types));
    }
    void execute()
    {
        if (owner_.stop_ && owner_.stop_->load(std::memory_order_relaxed))
            throw Stopped();
        std::vector<const char*> params(values_.size());
        for (std::size_t k = 0; k < values_.size(); ++k)
            params[k] = values_[k] ? values_[k]->c_str() : nullptr;
        std::string name = preparedName();
        result_ = owner_.execPrepared(name, params, p_.reads);
        ExecStatusType st = PgLibrary().PQresultStatus(result_);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
        {
            std::string state = result_ ? (PgLibrary().PQresultErrorField(result_, PG_DIAG_SQLSTATE)
                                               ? PgLibrary().PQresultErrorField(result_, PG_DIAG_SQLSTATE)
                                               : "")
                                        : "";
            std::string logged = LoggedError(result_, owner_.conn_);
            PgLibrary().PQclear(result_);
            result_ = nullptr;
            owner_.checkConnection();
            owner_.fail(state.c_str(), logged);
        }
        owner_.changes_ = std::strtoll(PgLibrary().PQcmdTuples(result_), nullptr, 10);
        rowCount_ = PgLibrary().PQntuples(result_);
        fieldCount_ = PgLibrary().PQnfields(result_);
        if (!p_.reads)
            owner_.readsOnly_ = false;
        if (p_.typedByValues)
        {
            ownColumns_.clear();
            ownTypes_.clear();
            for (int c = 0; c < PgLibrary().PQnfields(result_); ++c)
            {
                ownColumns_.push_back(Upper(PgLibrary().PQfname(result_, c)));
                ownTypes_.push_back(PgLibrary().PQftype(result_, c));
            }
            columns_ = &ownColumns_;
            types_ = &ownTypes_;
        }
        rows_ = p_.pkReturning.empty();
        if (!rows_ && PgLibrary().PQntuples(result_) > 0)
            owner_.lastInsertId_ = std::strtoll(
                PgLibrary().PQgetvalue(result_, PgLibrary().PQntuples(result_) - 1, 0), nullptr, 10);
    }

    PgStorage& owner_;
    std::shared_ptr<const PgStorage::Prepared> keep_;
    const PgStorage::Prepared& p_;
    std::vector<std::optional<std::string>> values_;
    std::vector<unsigned> bound_;
    // The prepared statement's columns, or those of the result when its
    // types follow the values bound.
    const std::vector<std::string>* columns_;
    const std::vector<unsigned>* types_;
    std::vector<std::string> ownColumns_;
    std::vector<unsigned> ownTypes_;
    PGresult* result_ = nullptr;
    // The result's rows and columns, taken once it came.
    int rowCount_ = 0;
    int fieldCount_ = 0;
    int row_ = -1;
    bool rows_ = true;
    std::shared_ptr<PgStorage::InsertedId> inserted_;
};

namespace
{
// A server that does not flush its writes can lose commits at a power cut:
// said in the engine's log, except on the test script's throwaway server
// (cluster "szk-test"); so is a server account that is a superuser or may
// make roles.
void WarnWhenNotDurable(PGconn* conn)
{
    PGresult* r =
        PgLibrary().PQexec(conn, "SELECT current_setting('fsync'), current_setting('full_page_writes'), "
                                 "current_setting('cluster_name'), current_setting('is_superuser'), "
                                 "current_user, (SELECT rolcreaterole FROM pg_roles WHERE rolname = "
                                 "current_user)");
    if (r && PgLibrary().PQresultStatus(r) == PGRES_TUPLES_OK && PgLibrary().PQntuples(r) == 1)
    {
        const std::string fsync = PgLibrary().PQgetvalue(r, 0, 0);
        const std::string pageWrites = PgLibrary().PQgetvalue(r, 0, 1);
        const std::string cluster = PgLibrary().PQgetvalue(r, 0, 2);
        if ((fsync != "on" || pageWrites != "on") && cluster != "szk-test")
            EngineLog("PostgreSQL: serwer nie zapisuje trwale zmian (fsync=" + fsync + ", full_page_writes=" +
                      pageWrites + "): po awarii zasilania ostatnie zmiany mogą zostać utracone");
        if (std::string_view(PgLibrary().PQgetvalue(r, 0, 3)) == "on")
            EngineLog(std::string("PostgreSQL: konto serwera ") + PgLibrary().PQgetvalue(r, 0, 4) + " jest " +
                      kMsgSuperuser);
        else if (std::string_view(PgLibrary().PQgetvalue(r, 0, 5)) == "t")
            EngineLog(std::string("PostgreSQL: konto serwera ") + PgLibrary().PQgetvalue(r, 0, 4) + " ma " +
                      kMsgCreateRole);
    }
    if (r)
        PgLibrary().PQclear(r);
}
// The cancel request goes on a thread of its own: it waits for the server
// to take it, and a frozen server never does, while this connection's wait
// goes on and is given up in the end (Engine::requestStop).
void SendCancel(PGcancel* cancel)
{
    const auto send = [cancel]
    {
        char err[256];
        PgLibrary().PQcancel(cancel, err, sizeof err);
        PgLibrary().PQfreeCancel(cancel);
    };
    try
    {
        std::thread(send).detach();
    }
    catch (const std::system_error&)
    {
        send();
    }
}
} // namespace

PgStorage::PgStorage(const PgLocation& location, const std::atomic<bool>* stopFlag)
    : key_(location.key()), stop_(stopFlag)
{
    std::vector<const char*> keys, values;
    auto add = [&](const char* k, const std::string& v)
    {
        if (!v.empty())
        {
            keys.push_back(k);
            values.push_back(v.c_str());
        }
    };
    static const std::string kTimeout = "5", kEncoding = "UTF8", kApp = "szkola";
    add("host", location.server);
    add("port", location.port);
    add("dbname", location.database);
    add("user", location.user);
    add("password", location.password);
    add("connect_timeout", kTimeout);
    add("client_encoding", kEncoding);
    add("application_name", kApp);
    // A network gone quiet (a cable pulled, the server's machine off) turns
    // into a lost connection within about a minute instead of a wait.
    static const std::string kOn = "1", kIdle = "30", kInterval = "10", kCount = "3";
    add("keepalives", kOn);
    add("keepalives_idle", kIdle);
    add("keepalives_interval", kInterval);
    add("keepalives_count", kCount);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PgLibrary().PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn_ || PgLibrary().PQstatus(conn_) != CONNECTION_OK)
    {
        // The server's text names the host and user, never the password.
        EngineLog(std::string("PostgreSQL: ") + (conn_ ? PgLibrary().PQerrorMessage(conn_) : "brak pamięci"));
        PgLibrary().PQfinish(conn_);
        conn_ = nullptr;
        throw EngineError("TCP: Nie można połączyć się z serwerem bazy danych " + location.server);
    }
    run("SET lock_timeout = '5s'");
    run("SET standard_conforming_strings = on");
    run("SET client_min_messages = warning");
    // Short statements on a large database cross the planner's JIT cost
    // and would be compiled at every call (tens of ms for a fraction of one).
    run("SET jit = off");
    WarnWhenNotDurable(conn_);
}

PgStorage::~PgStorage()
{
    if (conn_)
        PgLibrary().PQfinish(conn_);
}

void PgStorage::settle()
{
    if (!std::exchange(commitUnread_, false))
        return;
    // A read's COMMIT fails only with the connection, which the next call
    // finds gone.
    ResultHolder r{awaitResult()};
    if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK)
        EngineLog(std::string("PostgreSQL: ") + LoggedError(r.r, conn_));
    leavePipeline();
}

void PgStorage::takeSync()
{
    while (PgLibrary().PQstatus(conn_) == CONNECTION_OK)
    {
        while (PgLibrary().PQisBusy(conn_))
        {
            pollfd p{PgLibrary().PQsocket(conn_), POLLIN, 0};
            if (p.fd < 0 || (::poll(&p, 1, 50) < 0 && errno != EINTR) || !PgLibrary().PQconsumeInput(conn_))
                return;
        }
        PGresult* r = PgLibrary().PQgetResult(conn_);
        const ExecStatusType st = PgLibrary().PQresultStatus(r);
        PgLibrary().PQclear(r);
        if (!r || st == PGRES_PIPELINE_SYNC)
            return;
    }
}

void PgStorage::leavePipeline()
{
    // The synchronisation point taken first: leaving ahead of it fails (and
    // the library words an error for it).
    takeSync();
    for (int guard = 0;
         guard < 8 && PgLibrary().PQstatus(conn_) == CONNECTION_OK && !PgLibrary().PQexitPipelineMode(conn_);
         ++guard)
    {
        while (PgLibrary().PQisBusy(conn_))
        {
            pollfd p{PgLibrary().PQsocket(conn_), POLLIN, 0};
            if (p.fd < 0 || (::poll(&p, 1, 50) < 0 && errno != EINTR) || !PgLibrary().PQconsumeInput(conn_))
                break;
        }
        PgLibrary().PQclear(PgLibrary().PQgetResult(conn_));
    }
}

void PgStorage::checkConnection()
{
    settle();
    requireConnected();
}

void PgStorage::requireConnected() const
{
    if (PgLibrary().PQstatus(conn_) != CONNECTION_OK)
    {
        EngineLog(std::string("PostgreSQL: ") + PgLibrary().PQerrorMessage(conn_));
        throw EngineError("TCP: Utracono połączenie z serwerem bazy danych");
    }
}

void PgStorage::fail(const char* sqlState, const std::string& detail) const
{
    std::string state = sqlState ? sqlState : "";
    if (std::exchange(assumptionBroken_, false) && state == "22012")
    {
        // A value the write took unread has moved: it runs again.
        conflicted_ = true;
        throw EngineError(kMsgBusy);
    }
    if (state == "57014")
        throw Stopped();
    EngineLog("PostgreSQL " + state + ": " + detail);
    if (state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0)
        throw EngineError("TCP: Utracono połączenie z serwerem bazy danych");
    if (state == "40001" || state == "40P01")
        conflicted_ = true;
    if (state == "55P03" || state == "40001" || state == "40P01")
        throw EngineError(kMsgBusy);
    if (state == "53200")
    {
        // The server's lock tables are full (the predicate locks of many
        // serializable writers at once): the transaction is rolled back
        // whole and runs again once the writes in flight have ended.
        conflicted_ = true;
        overloaded_ = true;
        throw EngineError(kMsgOverloaded);
    }
    if (state.rfind("23", 0) == 0)
        throw EngineError("Zapis narusza powiązania lub ograniczenia danych");
    if (state == "25006")
        throw EngineError(kMsgWriteBlocked);
    if (state == "53100")
        throw EngineError("Brak miejsca na dysku na zapis danych");
    if (state.rfind("22", 0) == 0)
        throw EngineError("Niepoprawna wartość pola");
    throw EngineError("Błąd bazy danych podczas wykonywania polecenia");
}

PGresult* PgStorage::awaitResult()
{
    bool cancelled = false;
    PGresult* kept = nullptr;
    for (;;)
    {
        while (PgLibrary().PQisBusy(conn_))
        {
            if (!cancelled && stop_ && stop_->load(std::memory_order_relaxed))
            {
                // The server ends the statement with "canceling statement
                // due to user request" (57014), which answers as a stop.
                cancelled = true;
                if (PGcancel* c = PgLibrary().PQgetCancel(conn_))
                    SendCancel(c);
            }
            pollfd p{PgLibrary().PQsocket(conn_), POLLIN, 0};
            if (p.fd < 0 || (::poll(&p, 1, 50) < 0 && errno != EINTR) || !PgLibrary().PQconsumeInput(conn_))
                break;
        }
        PGresult* r = PgLibrary().PQgetResult(conn_);
        if (!r)
            break;
        // The first failure, else the last result.
        ExecStatusType st = PgLibrary().PQresultStatus(kept);
        if (kept && (st == PGRES_FATAL_ERROR || st == PGRES_BAD_RESPONSE))
            PgLibrary().PQclear(r);
        else
        {
            PgLibrary().PQclear(kept);
            kept = r;
        }
        if (PgLibrary().PQstatus(conn_) != CONNECTION_OK)
            break;
    }
    return kept;
}

void PgStorage::require(PGresult* r)
{
    ExecStatusType st = PgLibrary().PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
    {
        const char* state = r ? PgLibrary().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        std::string logged = LoggedError(r, conn_);
        checkConnection();
        fail(state, logged);
    }
}

bool PgStorage::statementWaits() const
{
    return std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.prepared; });
}

void PgStorage::defer(const std::string& name, const std::vector<std::optional<std::string>>& values,
                      std::shared_ptr<InsertedId> inserted)
{
    readsOnly_ = false;
    waiting_.push_back(Waiting{name, true, values, std::move(inserted)});
}

void PgStorage::noteInserted(const Waiting& command, const PGresult* r)
{
    if (!command.inserted || PgLibrary().PQresultStatus(r) != PGRES_TUPLES_OK)
        return;
    const int rows = PgLibrary().PQntuples(r);
    if (rows > 0)
        lastInsertId_ = std::strtoll(PgLibrary().PQgetvalue(r, rows - 1, 0), nullptr, 10);
    changes_ = rows;
    command.inserted->id = lastInsertId_;
    command.inserted->pending = false;
}

void PgStorage::run(const std::string& sql)
{
    requireConnected();
    readNotBegun_ = false;
    if (!sql.empty())
        readsOnly_ = false;
    if (statementWaits())
    {
        // Statements with values go in a pipeline, and the command with
        // them when it is one statement.
        std::vector<Waiting> commands = std::move(waiting_);
        waiting_.clear();
        beginWaiting_ = false;
        const bool with = !sql.empty() && sql.find(';') == std::string::npos;
        if (with)
            commands.push_back(Waiting{sql});
        ResultHolder r{pipeline(commands)};
        require(r.r);
        if (with || sql.empty())
            return;
    }
    std::string text;
    for (const Waiting& w : waiting_)
        text += w.text + "; ";
    text = sql.empty() && !text.empty() ? text.substr(0, text.size() - 2) : text + sql;
    waiting_.clear();
    beginWaiting_ = false;
    settle();
    if (!PgLibrary().PQsendQuery(conn_, text.c_str()))
        checkConnection();
    ResultHolder r{awaitResult()};
    require(r.r);
}

void PgStorage::flush()
{
    if (!waiting_.empty())
        run(std::string());
}

PGresult* PgStorage::execPrepared(const std::string& name, const std::vector<const char*>& params, bool reads)
{
    requireConnected();
    const int count = static_cast<int>(params.size());
    // A read's first statement: the BEGIN waits for the next one; the
    // values it takes unread are checked in its pipeline, ahead of it.
    const bool first =
        std::exchange(readNotBegun_, false) && reads && !waiting_.empty() &&
        waiting_.front().isCommand("BEGIN") &&
        std::all_of(waiting_.begin() + 1, waiting_.end(), [](const Waiting& w) { return w.assumption; });
    if (waiting_.empty() || (first && waiting_.size() == 1))
    {
        settle();
        if (!PgLibrary().PQsendQueryPrepared(conn_, name.c_str(), count, params.data(), nullptr, nullptr, 0))
            checkConnection();
        return awaitResult();
    }
    std::vector<Waiting> commands;
    if (first)
    {
        commands.reserve(waiting_.size());
        commands.assign(std::make_move_iterator(waiting_.begin() + 1),
                        std::make_move_iterator(waiting_.end()));
        waiting_.resize(1);
    }
    else
    {
        commands = std::move(waiting_);
        waiting_.clear();
        beginWaiting_ = false;
    }
    Waiting statement{name, true, {}};
    statement.values.reserve(params.size());
    for (const char* p : params)
        statement.values.push_back(p ? std::optional<std::string>(p) : std::nullopt);
    commands.push_back(std::move(statement));
    return pipeline(commands);
}

PGresult* PgStorage::pipeline(const std::vector<Waiting>& commands)
{
    // Behind a read's COMMIT sent before, in its pipeline.
    const bool afterCommit = std::exchange(commitUnread_, false);
    bool sent = afterCommit || PgLibrary().PQenterPipelineMode(conn_) == 1;
    std::vector<const char*> params;
    for (const Waiting& c : commands)
    {
        if (!sent)
            break;
        if (!c.prepared)
        {
            sent = PgLibrary().PQsendQueryParams(conn_, c.text.c_str(), 0, nullptr, nullptr, nullptr, nullptr,
                                                 0) == 1;
            continue;
        }
        params.clear();
        for (const std::optional<std::string>& v : c.values)
            params.push_back(v ? v->c_str() : nullptr);
        sent = PgLibrary().PQsendQueryPrepared(conn_, c.text.c_str(), static_cast<int>(params.size()),
                                               params.data(), nullptr, nullptr, 0) == 1;
    }
    sent = sent && PgLibrary().PQpipelineSync(conn_) == 1;
    if (!sent)
        checkConnection();
    if (afterCommit)
    {
        ResultHolder commit{awaitResult()};
        if (PgLibrary().PQresultStatus(commit.r) != PGRES_COMMAND_OK)
            EngineLog(std::string("PostgreSQL: ") + LoggedError(commit.r, conn_));
        takeSync();
    }
    // One result of each command in turn; the first failure answers for
    // the last command (which the server then skipped).
    PGresult* failure = nullptr;
    bool assumed = false; // the failure is a value taken unread
    for (std::size_t k = 0; k + 1 < commands.size() && PgLibrary().PQstatus(conn_) == CONNECTION_OK; ++k)
    {
        PGresult* r = awaitResult();
        noteInserted(commands[k], r);
        ExecStatusType st = PgLibrary().PQresultStatus(r);
        if (!failure && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        {
            failure = r;
            assumed = commands[k].assumption;
        }
        else
            PgLibrary().PQclear(r);
    }
    PGresult* result = PgLibrary().PQstatus(conn_) == CONNECTION_OK ? awaitResult() : nullptr;
    if (!failure && !commands.empty())
    {
        noteInserted(commands.back(), result);
        const ExecStatusType st = PgLibrary().PQresultStatus(result);
        assumed = result && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && commands.back().assumption;
    }
    if (assumed)
    {
        assumptionFailed_ = true;
        assumptionBroken_ = true;
    }
    // The end of the pipeline, then back to one statement at a time.
    leavePipeline();
    if (failure)
    {
        PgLibrary().PQclear(result);
        return failure;
    }
    return result;
}

std::shared_ptr<const PgStorage::Prepared> PgStorage::prepared(std::string_view sql)
{
    if (lastPrepared_ && lastPrepared_->first == sql)
        return lastPrepared_->second;
    if (auto it = cache_.find(sql); it != cache_.end())
    {
        lastPrepared_ = &*it;
        return it->second;
    }
    const std::string key(sql);
    checkConnection();
    Prepared p;
    std::string text = Translate(sql, p.params);
    // Only one statement: a ';' outside literals ends the text.
    std::string_view rest = text;
    while (!rest.empty() && (std::isspace(static_cast<unsigned char>(rest.back())) || rest.back() == ';'))
        rest.remove_suffix(1);
    text = std::string(rest);
    if (text.empty())
        throw EngineError("Puste polecenie SQL");
    std::string table = InsertTarget(text);
    if (!table.empty())
    {
        std::string upper = Upper(text);
        if (upper.find("RETURNING") == std::string::npos)
        {
            const ColumnInfo* pk = nullptr;
            int keys = 0;
            for (const ColumnInfo& c : tableColumns(table))
            {
                if (c.primaryKey)
                {
                    ++keys;
                    pk = &c;
                }
            }
            if (keys == 1 && pk->kind == ColumnKind::Integer)
            {
                p.pkReturning = pk->name;
                text += " RETURNING " + pk->name;
            }
        }
    }
    p.name = "s" + std::to_string(nextName_++);
    p.text = text;
    {
        const std::size_t first = text.find_first_not_of(" \t\r\n(");
        const std::string upper = Upper(first == std::string::npos ? std::string() : text.substr(first));
        bool modifies = false;
        for (const char* word : {"INSERT", "UPDATE", "DELETE", "FOR SHARE", "FOR KEY SHARE", "ADVISORY",
                                 "NEXTVAL", "SETVAL", "SET_CONFIG"})
            modifies = modifies || upper.find(word) != std::string::npos;
        p.reads = (upper.rfind("SELECT", 0) == 0 || upper.rfind("WITH", 0) == 0) && !modifies;
    }
    {
        ResultHolder r{guardedPrepare(p.name, text, declaredTypes(text, p.params.size()))};
        const char* state = r.r ? PgLibrary().PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
        if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK && state && std::strcmp(state, "42P08") == 0)
        {
            // "? IS NULL OR X = ?": the type the other uses give the parameter.
            std::vector<unsigned> types =
                parameterTypes(text, IndeterminateParameter(ErrorText(r.r, conn_).c_str()));
            PgLibrary().PQclear(r.r);
            r.r = guardedPrepare(p.name, text, types);
            state = r.r ? PgLibrary().PQresultErrorField(r.r, PG_DIAG_SQLSTATE) : nullptr;
            if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK && state &&
                std::strcmp(state, "42P18") == 0)
                p.fixedTypes = types;
        }
        if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK && state && std::strcmp(state, "42P18") == 0)
        {
            // Typed when the values are bound; the parameters' names and
            // count come from the text.
            p.typedByValues = true;
            auto shared = std::make_shared<const Prepared>(std::move(p));
            cache_.emplace(key, shared);
            return shared;
        }
        if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK)
        {
            std::string detail = ErrorText(r.r, conn_);
            checkConnection();
            if (state && std::strcmp(state, "42601") == 0 &&
                detail.find("multiple commands") != std::string::npos)
                throw EngineError("Dozwolone jest tylko jedno polecenie SQL");
            fail(state, LoggedError(r.r, conn_));
        }
    }
    ResultHolder d{PgLibrary().PQdescribePrepared(conn_, p.name.c_str())};
    if (PgLibrary().PQresultStatus(d.r) != PGRES_COMMAND_OK)
    {
        checkConnection();
        fail(PgLibrary().PQresultErrorField(d.r, PG_DIAG_SQLSTATE), LoggedError(d.r, conn_));
    }
    int n = PgLibrary().PQnparams(d.r);
    if (static_cast<int>(p.params.size()) < n)
        p.params.resize(n);
    for (int c = 0; c < PgLibrary().PQnfields(d.r); ++c)
    {
        p.columns.push_back(Upper(PgLibrary().PQfname(d.r, c)));
        p.types.push_back(PgLibrary().PQftype(d.r, c));
    }
    if (cache_.size() >= 2000)
        invalidateCache();
    auto shared = std::make_shared<const Prepared>(std::move(p));
    cache_.emplace(key, shared);
    return shared;
}

namespace
{

// The text with every "$n IS [NOT] ..." test of parameter n made a NULL test.
std::string WithoutNullTestOf(std::string_view text, int n)
{
    std::string marker = "$" + std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < text.size();)
    {
        if (text.compare(i, marker.size(), marker) == 0 &&
            (i + marker.size() >= text.size() ||
             !std::isdigit(static_cast<unsigned char>(text[i + marker.size()]))))
        {
            std::size_t k = i + marker.size();
            while (k < text.size() && std::isspace(static_cast<unsigned char>(text[k])))
                ++k;
            if (k > i + marker.size() && Upper(text.substr(k, 2)) == "IS" &&
                (k + 2 >= text.size() || !IsWordChar(text[k + 2])))
            {
                out += "NULL";
                i += marker.size();
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// Where parameter n stands in the text ("$n" outside literals): at each
// place, whether a NULL test ("IS NULL", "IS NOT NULL") follows it.
std::vector<bool> UsesOf(std::string_view text, int n)
{
    const std::string marker = "$" + std::to_string(n);
    std::vector<bool> out;
    const auto word = [&text](std::size_t& at)
    {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
        const std::size_t from = at;
        while (at < text.size() && IsWordChar(text[at]))
            ++at;
        return Upper(text.substr(from, at - from));
    };
    for (std::size_t i = 0; i < text.size();)
    {
        if (text[i] == '\'' || text[i] == '"')
        {
            const std::size_t end = text.find(text[i], i + 1);
            i = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        if (text.compare(i, marker.size(), marker) == 0 &&
            (i + marker.size() >= text.size() ||
             !std::isdigit(static_cast<unsigned char>(text[i + marker.size()]))))
        {
            std::size_t at = i + marker.size();
            bool test = word(at) == "IS";
            if (test)
            {
                std::string next = word(at);
                if (next == "NOT")
                    next = word(at);
                test = next == "NULL";
            }
            out.push_back(test);
            i += marker.size();
            continue;
        }
        ++i;
    }
    return out;
}

// The text with parameter n's NULL tests made tests of a NULL.
std::string WithoutNullTestsOf(std::string_view text, int n)
{
    const std::string marker = "$" + std::to_string(n);
    const std::vector<bool> uses = UsesOf(text, n);
    std::string out;
    std::size_t use = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        if (text[i] == '\'' || text[i] == '"')
        {
            const std::size_t end = text.find(text[i], i + 1);
            const std::size_t to = end == std::string_view::npos ? text.size() : end + 1;
            out.append(text.substr(i, to - i));
            i = to;
            continue;
        }
        if (text.compare(i, marker.size(), marker) == 0 &&
            (i + marker.size() >= text.size() ||
             !std::isdigit(static_cast<unsigned char>(text[i + marker.size()]))))
        {
            out += use < uses.size() && uses[use] ? std::string("NULL") : marker;
            ++use;
            i += marker.size();
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

} // namespace

std::vector<unsigned> PgStorage::declaredTypes(const std::string& text, std::size_t count)
{
    std::vector<unsigned> types(count, 0);
    bool declared = false;
    std::string probe = text;
    bool probed = false;
    for (std::size_t k = 0; k < count; ++k)
    {
        const std::vector<bool> uses = UsesOf(text, static_cast<int>(k + 1));
        const auto tests = std::count(uses.begin(), uses.end(), true);
        if (tests == static_cast<long>(uses.size()))
        {
            // Its type matters nowhere: a NULL test holds for a text as well.
            types[k] = kOidText;
            declared = true;
        }
        else if (tests > 0)
        {
            probe = WithoutNullTestsOf(probe, static_cast<int>(k + 1));
            probed = true;
        }
    }
    if (!probed)
        return declared ? types : std::vector<unsigned>();
    // Before its other uses give it a type, a NULL test would leave the
    // parameter unknown: the uses alone name the types.
    ResultHolder r{guardedPrepare("szk_probe", probe, types)};
    if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK)
    {
        checkConnection();
        return {};
    }
    ResultHolder d{PgLibrary().PQdescribePrepared(conn_, "szk_probe")};
    const bool described = PgLibrary().PQresultStatus(d.r) == PGRES_COMMAND_OK;
    for (std::size_t k = 0; described && k < count && static_cast<int>(k) < PgLibrary().PQnparams(d.r); ++k)
        types[k] = PgLibrary().PQparamtype(d.r, static_cast<int>(k));
    PgLibrary().PQclear(PgLibrary().PQexec(conn_, "DEALLOCATE szk_probe"));
    return described ? types : std::vector<unsigned>();
}

std::vector<unsigned> PgStorage::parameterTypes(const std::string& text, int ambiguous)
{
    // Prepared once more without the NULL tests of the ambiguous parameters;
    // the server then names every other parameter's type.
    std::string probe = text;
    std::vector<unsigned> sent;
    std::vector<bool> byValue; // typed by the bound value (0 in the answer)
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        if (ambiguous > 0)
            probe = WithoutNullTestOf(probe, ambiguous);
        ResultHolder r{guardedPrepare("szk_probe", probe, sent)};
        if (PgLibrary().PQresultStatus(r.r) == PGRES_COMMAND_OK)
        {
            ResultHolder d{PgLibrary().PQdescribePrepared(conn_, "szk_probe")};
            std::vector<unsigned> found;
            if (PgLibrary().PQresultStatus(d.r) == PGRES_COMMAND_OK)
            {
                found.resize(PgLibrary().PQnparams(d.r));
                for (int k = 0; k < PgLibrary().PQnparams(d.r); ++k)
                    found[k] = k < static_cast<int>(byValue.size()) && byValue[k]
                                   ? 0
                                   : PgLibrary().PQparamtype(d.r, k);
            }
            PgLibrary().PQclear(PgLibrary().PQexec(conn_, "DEALLOCATE szk_probe"));
            return found;
        }
        const char* state = PgLibrary().PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
        int n = IndeterminateParameter(ErrorText(r.r, conn_).c_str());
        checkConnection();
        if (!state || n < 1)
            break;
        if (std::strcmp(state, "42P08") == 0)
        {
            ambiguous = n;
            continue;
        }
        if (std::strcmp(state, "42P18") != 0)
            break;
        if (static_cast<int>(sent.size()) < n)
        {
            sent.resize(n);
            byValue.resize(n);
        }
        if (byValue[n - 1])
            break;
        sent[n - 1] = kOidText;
        byValue[n - 1] = true;
        ambiguous = 0;
    }
    return {};
}

PGresult* PgStorage::guardedPrepare(const std::string& name, const std::string& text,
                                    const std::vector<unsigned>& types)
{
    flush();
    // A failed PREPARE would end a running transaction: a savepoint keeps it.
    bool guarded = PgLibrary().PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    if (guarded)
        PgLibrary().PQclear(PgLibrary().PQexec(conn_, "SAVEPOINT szk_prepare"));
    std::vector<Oid> oids(types.begin(), types.end());
    PGresult* r = PgLibrary().PQprepare(conn_, name.c_str(), text.c_str(), static_cast<int>(oids.size()),
                                        oids.empty() ? nullptr : oids.data());
    if (guarded)
    {
        if (PgLibrary().PQresultStatus(r) == PGRES_COMMAND_OK)
            PgLibrary().PQclear(PgLibrary().PQexec(conn_, "RELEASE SAVEPOINT szk_prepare"));
        else
        {
            PgLibrary().PQclear(PgLibrary().PQexec(conn_, "ROLLBACK TO SAVEPOINT szk_prepare"));
            PgLibrary().PQclear(PgLibrary().PQexec(conn_, "RELEASE SAVEPOINT szk_prepare"));
        }
    }
    return r;
}

std::string PgStorage::preparedFor(const Prepared& p, std::vector<unsigned> types)
{
    types.resize(p.params.size());
    for (int attempt = 0; attempt <= static_cast<int>(types.size()); ++attempt)
    {
        std::string key = p.name;
        for (unsigned t : types)
            key += "," + std::to_string(t);
        auto it = typedNames_.find(key);
        if (it != typedNames_.end())
            return it->second;
        std::string name = "s" + std::to_string(nextName_++);
        ResultHolder r{guardedPrepare(name, p.text, types)};
        if (PgLibrary().PQresultStatus(r.r) == PGRES_COMMAND_OK)
        {
            typedNames_.emplace(key, name);
            return name;
        }
        const char* state = PgLibrary().PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
        std::string detail = ErrorText(r.r, conn_);
        checkConnection();
        int n = state && std::strcmp(state, "42P18") == 0 ? IndeterminateParameter(detail.c_str()) : 0;
        if (n < 1 || n > static_cast<int>(types.size()) || types[n - 1] == kOidText)
            fail(state, LoggedError(r.r, conn_));
        types[n - 1] = kOidText; // a NULL or a text: compared as text
    }
    throw EngineError("Błąd bazy danych podczas wykonywania polecenia");
}

std::string PgStorage::plainFor(const Prepared& p)
{
    const std::string key = p.name + ",plain";
    if (auto it = typedNames_.find(key); it != typedNames_.end())
        return it->second;
    const std::string returning = " RETURNING " + p.pkReturning;
    if (!p.text.ends_with(returning))
        return p.name;
    std::string name = "s" + std::to_string(nextName_++);
    ResultHolder r{guardedPrepare(name, p.text.substr(0, p.text.size() - returning.size()), {})};
    if (PgLibrary().PQresultStatus(r.r) != PGRES_COMMAND_OK)
    {
        checkConnection();
        name = p.name;
    }
    typedNames_.emplace(key, name);
    return name;
}

std::unique_ptr<Statement> PgStorage::prepare(std::string_view sql)
{
    return std::make_unique<PgStatement>(*this, prepared(sql));
}

void PgStorage::execScript(std::string_view sql)
{
    run(std::string(sql));
    invalidateCache();
}

void PgStorage::begin()
{
    // Sent with the first statement; a BEGIN that went through stays open
    // when the lock fails, until the transaction's rollback.
    requireConnected();
    if (oneWriter_)
        waiting_ = {Waiting{"BEGIN"}, Waiting{kWriterLock}};
    else
        waiting_ = {Waiting{"BEGIN ISOLATION LEVEL SERIALIZABLE"}, Waiting{kWritesInFlight}};
    beginWaiting_ = true;
    writing_ = true;
    readsOnly_ = false;
    readNotBegun_ = false;
    savepoints_ = 0;
}

void PgStorage::awaitWritesInFlight()
{
    settle();
    if (!conn_ || PgLibrary().PQstatus(conn_) != CONNECTION_OK ||
        PgLibrary().PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    // A write running longer than the wait is not waited for.
    ResultHolder r{PgLibrary().PQexec(conn_, kAwaitWritesInFlight)};
    if (PgLibrary().PQresultStatus(r.r) != PGRES_TUPLES_OK)
        EngineLog("PostgreSQL: " + LoggedError(r.r, conn_));
}

void PgStorage::beginRead()
{
    requireConnected();
    waiting_ = {Waiting{"BEGIN"}};
    beginWaiting_ = true;
    writing_ = false;
    readsOnly_ = true;
    readNotBegun_ = true;
    savepoints_ = 0;
}

void PgStorage::commit()
{
    if (beginWaiting_ && !statementWaits())
    {
        // Nothing was sent: nothing to commit.
        waiting_.clear();
        beginWaiting_ = false;
        writing_ = false;
        assumptionFailed_ = conflicted_;
        return;
    }
    if (conflicted_)
    {
        // A statement failed on a conflict and the handler went on past it
        // (a savepoint): the transaction is refused whole.
        rollback();
        throw EngineError(overloaded_ ? kMsgOverloaded : kMsgBusy);
    }
    const bool wrote = writing_;
    writing_ = false;
    savepoints_ = 0;
    if (!wrote && readsOnly_ && waiting_.empty())
    {
        // A read has nothing to lose at its end: the COMMIT goes in a
        // pipeline that the next command's statements join, without a
        // round trip of its own.
        checkConnection();
        if (PgLibrary().PQenterPipelineMode(conn_) == 1)
        {
            assumptionFailed_ = false;
            commitUnread_ = true;
            if (PgLibrary().PQsendQueryParams(conn_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) !=
                    1 ||
                PgLibrary().PQpipelineSync(conn_) != 1)
                checkConnection();
            return;
        }
    }
    run("COMMIT");
    if (wrote)
    {
        ++writesCommitted_;
        assumptionFailed_ = false;
    }
}

void PgStorage::rollback()
{
    // A value taken unread that never reached the server: what was decided
    // on it may not stand (a refusal on rights since changed).
    if (std::any_of(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.assumption; }))
    {
        conflicted_ = true;
        assumptionFailed_ = true;
    }
    assumptionBroken_ = false;
    waiting_.clear();
    beginWaiting_ = false;
    writing_ = false;
    savepoints_ = 0;
    if (conn_)
        settle();
    if (conn_ && PgLibrary().PQstatus(conn_) == CONNECTION_OK &&
        PgLibrary().PQtransactionStatus(conn_) != PQTRANS_IDLE)
        PgLibrary().PQclear(PgLibrary().PQexec(conn_, "ROLLBACK"));
}

bool PgStorage::inTransaction() const
{
    if (beginWaiting_)
        return true;
    if (commitUnread_)
        return false;
    PGTransactionStatusType t = PgLibrary().PQtransactionStatus(conn_);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

bool PgStorage::assumeLater(std::string_view sql, std::int64_t expected)
{
    // Checked where no savepoint rolled back drops it: right after a
    // waiting BEGIN, else ahead of the savepoints waiting, when no sent one
    // is open. A serializable write reads it in its snapshot, a read (that
    // may run again) ahead of its first statement; a value other than the
    // one taken divides by zero.
    if ((!writing_ && !readsOnly_) || oneWriter_ || assumptionFailed_ || !inTransaction())
        return false;
    // A waiting BEGIN's check goes behind the writes' shared lock: the
    // snapshot is taken once that lock is held.
    const std::size_t afterBegin =
        waiting_.size() > 1 && !waiting_[1].prepared && waiting_[1].text == kWritesInFlight ? 2 : 1;
    std::size_t at = waiting_.size();
    int open = 0;
    for (std::size_t k = 0; k < waiting_.size(); ++k)
    {
        const Waiting& w = waiting_[k];
        if (w.prepared)
            continue;
        if (w.text.starts_with("SAVEPOINT "))
        {
            at = std::min(at, k);
            ++open;
        }
        else if (w.text.starts_with("RELEASE SAVEPOINT "))
            --open;
    }
    if (open != savepoints_)
        return false;
    if (assumed_ && assumedSql_ == sql)
    {
        // The check prepared for this query before (a read's every time).
        Waiting check{assumed_->name, true, {std::to_string(expected)}};
        check.assumption = true;
        waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(beginWaiting_ ? afterBegin : at),
                        std::move(check));
        return true;
    }
    const std::string text =
        "SELECT 1 / (CASE WHEN coalesce((" + std::string(sql) + "), 0) = ? THEN 1 ELSE 0 END)";
    if (!cache_.contains(text))
    {
        if (!beginWaiting_)
        {
            prepared(text); // sends what waits: taken next time
            return false;
        }
        // Prepared once ahead of the transaction, nothing of which went
        // to the server yet.
        std::vector<Waiting> held = std::move(waiting_);
        waiting_.clear();
        beginWaiting_ = false;
        ScopeExit restore(
            [&]
            {
                waiting_ = std::move(held);
                beginWaiting_ = true;
            });
        prepared(text);
    }
    std::shared_ptr<const Prepared> p = prepared(text);
    if (p->typedByValues || p->params.size() != 1)
        return false;
    assumedSql_ = std::string(sql);
    assumed_ = p;
    Waiting check{p->name, true, {std::to_string(expected)}};
    check.assumption = true;
    waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(beginWaiting_ ? afterBegin : at),
                    std::move(check));
    return true;
}

void PgStorage::savepoint(std::string_view name)
{
    waiting_.push_back(Waiting{"SAVEPOINT " + std::string(name)});
    ++savepoints_;
}

void PgStorage::release(std::string_view name)
{
    // A savepoint that saw no statement is dropped unsent.
    savepoints_ = std::max(0, savepoints_ - 1);
    const std::string opened = "SAVEPOINT " + std::string(name);
    if (!waiting_.empty() && waiting_.back().isCommand(opened))
        waiting_.pop_back();
    else
        waiting_.push_back(Waiting{"RELEASE " + opened});
}

void PgStorage::rollbackTo(std::string_view name)
{
    // Unsent: forgotten with whatever came after it. Sent: whatever waits
    // was opened after it and ends with it.
    savepoints_ = std::max(0, savepoints_ - 1);
    const std::string opened = "SAVEPOINT " + std::string(name);
    const auto unsent =
        std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.isCommand(opened); });
    if (unsent != waiting_.end())
    {
        waiting_.erase(unsent, waiting_.end());
        return;
    }
    waiting_.clear();
    settle();
    std::string n(name);
    PgLibrary().PQclear(PgLibrary().PQexec(conn_, ("ROLLBACK TO SAVEPOINT " + n).c_str()));
    PgLibrary().PQclear(PgLibrary().PQexec(conn_, ("RELEASE SAVEPOINT " + n).c_str()));
}

const std::vector<ColumnInfo>& PgStorage::tableColumns(std::string_view table)
{
    static const std::vector<ColumnInfo> kNone;
    // A name in capitals is found as it is.
    if (auto it = tables_.find(table); it != tables_.end())
        return it->second;
    if (!IsIdentifier(table))
        return kNone;
    std::string key = Upper(table);
    auto it = tables_.find(key);
    if (it != tables_.end())
        return it->second;
    checkConnection();
    std::vector<ColumnInfo> cols;
    // Tables and views of the connection's schema only, never the server's
    // own catalogs. The schema's names are unquoted (lower case on the
    // server): an equality on relname is a look-up in the catalog's index.
    static const char* kSql =
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
        "a.attnum = ANY (coalesce((SELECT k.conkey FROM pg_constraint k WHERE k.conrelid = c.oid AND "
        "k.contype = 'p'), '{}')), a.attnotnull, coalesce(pg_get_expr(d.adbin, d.adrelid), ''), a.atttypid "
        "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p') AND c.relname = lower($1) "
        "AND upper(c.relname) NOT LIKE 'PG\\_%' ORDER BY a.attnum";
    const char* params[] = {key.c_str()};
    flush();
    ResultHolder r{PgLibrary().PQexecParams(conn_, kSql, 1, nullptr, params, nullptr, nullptr, 0)};
    if (PgLibrary().PQresultStatus(r.r) != PGRES_TUPLES_OK)
    {
        checkConnection();
        fail(PgLibrary().PQresultErrorField(r.r, PG_DIAG_SQLSTATE), LoggedError(r.r, conn_));
    }
    for (int i = 0; i < PgLibrary().PQntuples(r.r); ++i)
    {
        ColumnInfo ci;
        ci.name = Upper(PgLibrary().PQgetvalue(r.r, i, 0));
        ci.kind = KindOfOid(static_cast<Oid>(std::strtoul(PgLibrary().PQgetvalue(r.r, i, 5), nullptr, 10)));
        ci.declType = ci.kind == ColumnKind::Integer   ? "INTEGER"
                      : ci.kind == ColumnKind::Decimal ? "NUMERIC"
                                                       : Upper(PgLibrary().PQgetvalue(r.r, i, 1));
        if (ci.declType == "CHARACTER VARYING")
            ci.declType = "TEXT";
        ci.primaryKey = PgLibrary().PQgetvalue(r.r, i, 2)[0] == 't';
        ci.notNull = PgLibrary().PQgetvalue(r.r, i, 3)[0] == 't';
        ci.defaultValue = PgLibrary().PQgetvalue(r.r, i, 4);
        cols.push_back(std::move(ci));
    }
    return tables_.emplace(key, std::move(cols)).first->second;
}

void PgStorage::setReadOnly(bool readOnly)
{
    run(readOnly ? "SET default_transaction_read_only = on" : "SET default_transaction_read_only = off");
    readOnly_ = readOnly;
}

void PgStorage::invalidateCache()
{
    if (conn_)
        settle();
    if (conn_ && PgLibrary().PQstatus(conn_) == CONNECTION_OK && !inTransaction())
        PgLibrary().PQclear(PgLibrary().PQexec(conn_, "DEALLOCATE ALL"));
    else
    {
        // Inside a transaction the statements stay prepared under their
        // names; only the cache forgets them.
    }
    lastPrepared_ = nullptr;
    assumed_.reset();
    cache_.clear();
    typedNames_.clear();
    tables_.clear();
    newSchemaGeneration();
}

int PgStorage::connectionSocket() const
{
    return conn_ ? PgLibrary().PQsocket(conn_) : -1;
}

std::int64_t PgStorage::connectionId() const
{
    return conn_ && PgLibrary().PQstatus(conn_) == CONNECTION_OK ? PgLibrary().PQbackendPID(conn_) : 0;
}

} // namespace szk::engine
