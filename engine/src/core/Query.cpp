// Statements, transactions and answers made from query results.
#include "core/EngineCore.h"
#include "core/SqlDebug.h"

#include <cstdio>

namespace szk::engine
{

// Turns text into an integer only when printing that integer would give the same text back;
// everything else stays a string, so codes such as "007" keep their zeros.
Value ValueFromText(std::string_view text)
{
    // Canonical integers only: optional '-', no leading zeros, at most 18 digits.
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    std::size_t digits = text.size() - i;
    // The count is tested first, so text[i] is not read for "" or "-". "0" passes, "-0" and "007"
    // stay text, and 18 digits always fit in 64 bits, so the sum below cannot overflow.
    if (digits == 0 || digits > 18 || (text[i] == '0' && (digits > 1 || i == 1)))
        return std::string(text);
    std::int64_t v = 0;
    for (std::size_t k = i; k < text.size(); ++k)
    {
        if (text[k] < '0' || text[k] > '9')
            return std::string(text);
        v = v * 10 + (text[k] - '0');
    }
    return i ? -v : v;
}

std::string ValueToText(const Value& v)
{
    if (auto* i = std::get_if<std::int64_t>(&v))
        return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v))
    {
        char buf[64];
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    if (auto* s = std::get_if<std::string>(&v))
        return *s;
    // Any other kind of value becomes empty text, so here it looks the same as an empty string.
    return {};
}

Query::Query(Context& ctx, std::string_view sql) : stmt_(ctx.db().prepare(sql))
{
    if (SqlDebugOn())
        EngineLog("SQL: " + std::string(sql));
}

Query::Query(Storage& db, std::string_view sql) : stmt_(db.prepare(sql)) {}

Query& Query::bind(int index, const Value& v)
{
    stmt_->bind(index, v);
    return *this;
}

Query& Query::bindKept(int index, const Value& v)
{
    if (const std::string* text = std::get_if<std::string>(&v))
        stmt_->bindTextView(index, *text);
    else
        stmt_->bind(index, v);
    return *this;
}

Query& Query::bindAll(const std::vector<Value>& values)
{
    // Parameters count from 1, so values[0] goes to parameter 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        stmt_->bind(static_cast<int>(i + 1), values[i]);
    return *this;
}

// Fills the statement's named parameters from the request. Nameless ones are skipped and left to
// bind(); a name the request lacks is bound to a default Value, so nothing from an earlier binding
// remains there.
Query& Query::bindRequest(const Request& req, const Session* session)
{
    int n = stmt_->parameterCount();
    for (int i = 1; i <= n; ++i)
    {
        std::string name = stmt_->parameterName(i);
        if (name.empty())
            continue;
        // Tested before the request's attributes, so an attribute of this name cannot replace the
        // session's operator. Without a session the operator is 0.
        if (name == "_OPERATOR")
            stmt_->bind(i, Value(session ? session->operatorId : std::int64_t(0)));
        else if (req.has(name))
        {
            const std::string text = req.attr(name);
            // RecordIdValue has the first say; only when it gives nothing does the text's own form
            // decide, "12" becoming an integer and "012" staying text.
            if (std::optional<std::int64_t> id = RecordIdValue(name, text))
                stmt_->bind(i, Value(*id));
            else
                stmt_->bind(i, ValueFromText(text));
        }
        else
            stmt_->bind(i, Value());
    }
    return *this;
}

bool Query::step()
{
    return stmt_->step();
}

// Runs the statement to its end and drops any rows. The result is always 0, not a count of changed
// rows.
std::int64_t Query::exec()
{
    while (stmt_->step())
    {
    }
    return 0;
}

int Query::columns() const
{
    return stmt_->columnCount();
}

std::string Query::name(int column) const
{
    return std::string(stmt_->columnName(column));
}

std::string_view Query::nameView(int column) const
{
    return stmt_->columnName(column);
}

ColumnKind Query::kind(int column) const
{
    return stmt_->columnKind(column);
}

bool Query::isNull(int column) const
{
    return stmt_->isNull(column);
}

std::int64_t Query::integer(int column) const
{
    return stmt_->integer(column);
}

double Query::real(int column) const
{
    return stmt_->real(column);
}

std::string Query::text(int column) const
{
    return std::string(stmt_->text(column));
}

std::string_view Query::textView(int column) const
{
    return stmt_->text(column);
}

// Throws for an unknown name, so callers never get a negative index.
int Query::column(std::string_view name) const
{
    // The storage keeps the names with its prepared statement.
    if (const int i = stmt_->columnIndex(name); i >= 0)
        return i;
    throw EngineError("Brak kolumny " + std::string(name) + " w wyniku zapytania");
}

std::vector<Column> ColumnsOf(Query& q)
{
    std::vector<Column> cols;
    int n = q.columns();
    cols.reserve(n);
    for (int i = 0; i < n; ++i)
        cols.push_back({q.name(i), TypeCode(q.kind(i))});
    return cols;
}

// Needs at least one row and steps only once itself, leaving the query on the first row for
// Answer::Record.
Answer RecordFromQuery(Query& q, std::string_view element)
{
    if (!q.step())
        throw EngineError(kMsgNotFound);
    return Answer::Record(q, element);
}

Answer TableFromQuery(Query& q, bool textRows, Context* progressCtx)
{
    // The declared types are known before the first step; for expressions
    // the first row's values decide.
    bool first = q.step();
    // Built even when there was no row, so an empty result still carries its columns.
    TableWriter w(ColumnsOf(q), textRows);
    int n = q.columns();
    std::size_t count = 0;
    for (bool more = first; more; more = q.step())
    {
        w.beginRow();
        for (int i = 0; i < n; ++i)
            w.cell(q.textView(i));
        w.endRow();
        // The mask keeps the low 14 bits, so the stop check runs at rows 16384, 32768 and so on,
        // not at each row.
        if (progressCtx && (++count & 0x3FFF) == 0)
            progressCtx->checkStop();
    }
    return w.finish();
}

// No row, or a statement without columns, answers id 0.
Answer IdFromQuery(Query& q)
{
    if (!q.step() || q.columns() == 0)
        return Answer::Id(0);
    return Answer::Id(q.integer(0));
}

Answer HtmlFromQuery(Query& q, std::string_view title)
{
    // Stepped before ColumnsOf, as in TableFromQuery, so the first row can settle the kinds of
    // expressions.
    bool more = q.step();
    std::vector<Column> cols = ColumnsOf(q);
    std::vector<Row> rows;
    for (; more; more = q.step())
    {
        Row r;
        for (int i = 0; i < q.columns(); ++i)
            r.push_back(q.text(i));
        rows.push_back(std::move(r));
    }
    return Answer::Html(HtmlPage(title, HtmlTable(cols, rows)));
}

Transaction::Transaction(Context& ctx, Kind kind) : Transaction(ctx.db(), kind) {}

// Inside an open transaction this becomes a savepoint and kind is ignored; otherwise kind picks a
// read or a writing transaction.
Transaction::Transaction(Storage& db, Kind kind) : db_(db)
{
    if (db_.inTransaction())
    {
        static int counter = 0;
        // A new number each time keeps nested savepoints apart, so each object releases or rolls
        // back its own.
        savepoint_ = "sp" + std::to_string(++counter);
        db_.savepoint(savepoint_);
    }
    else if (kind == kReadTx)
        db_.beginRead();
    else
        db_.begin();
}

// Leaving the scope without a completed commit(), as when an exception passes, undoes the work. An
// empty savepoint_ marks the outermost transaction.
Transaction::~Transaction()
{
    if (done_)
        return;
    if (savepoint_.empty())
        db_.rollback();
    else
        db_.rollbackTo(savepoint_);
}

void Transaction::commit()
{
    if (savepoint_.empty())
        db_.commit();
    else
        db_.release(savepoint_);
    // Set last: if the commit or release throws, the destructor still rolls back.
    done_ = true;
}

} // namespace szk::engine
