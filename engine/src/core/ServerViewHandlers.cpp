// WIDOK: the full load of a server view (INIT, with an SQL condition), its
// control load (KONTROLA, with a condition of XML elements) and the rows
// changed since a modification time (ZMIANY).
#include "core/HandlerSupport.h"
#include "core/ServerViewRegistrar.h"

namespace szk::engine
{

namespace
{

const ServerView& ViewOf(const Request& req)
{
    const ServerView* v = ServerViewRegistrar::find(req.attr("NAZWA"));
    if (!v)
        throw EngineError("Nieznany widok: " + req.attr("NAZWA"));
    return *v;
}

// The columns the operator gets: their set for conditions and their list.
struct ViewShape
{
    ColumnSet cols;
    std::string list;
    SqlFragment scope{"1 = 1", {}};
};

ViewShape ShapeOf(Context& ctx, const ServerView& view)
{
    ViewShape shape;
    if (view.scope)
        shape.scope = view.scope(ctx);
    Query probe(ctx, std::string("SELECT * FROM (") + view.source + ") AS v WHERE 1 = 0");
    for (int i = 0; i < probe.columns(); ++i)
    {
        const std::string name = probe.name(i);
        if (view.hidden && view.hidden(ctx, name))
            continue;
        shape.cols.add(name, {}, probe.kind(i) == ColumnKind::Text);
        shape.list += (shape.list.empty() ? "v." : ", v.") + name;
    }
    return shape;
}

// A column of the control form: NAME, or NAME_OD / NAME_DO for a bound of
// NAME; the comparison it makes.
const std::string* ControlColumn(const ColumnSet& cols, const std::string& name, const char*& op)
{
    op = " = ?";
    if (const std::string* expr = cols.expr(name))
        return expr;
    const std::string stem = name.size() > 3 ? name.substr(0, name.size() - 3) : std::string();
    if (name.ends_with("_OD"))
        op = " >= ?";
    else if (name.ends_with("_DO"))
        op = " <= ?";
    else
        return nullptr;
    return cols.expr(stem);
}

// The condition of PAR: its text as an SQL condition, or (control form) one
// test per child element <NAME WARTOSC="v"/> or <NAME>v</NAME> (NAME_OD and
// NAME_DO bounds of NAME), and for an element holding elements (a list
// such as <MIASTA><MIASTO>a</MIASTO>...</MIASTA>) one of their values.
SqlFragment ViewCondition(const Request& req, const ColumnSet& cols)
{
    Request par = req.child("PAR");
    SqlFragment out{"1", {}};
    if (!par.valid())
        return out;
    std::vector<Request> items = par.children();
    if (items.empty())
    {
        std::string text = par.text();
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            out = ParseCondition(text, cols);
        return out;
    }
    constexpr std::size_t kMostValues = 200;
    out.sql.clear();
    for (const Request& item : items)
    {
        std::string name(item.name());
        const std::vector<Request> values = item.children();
        if (!values.empty())
        {
            if (values.size() > kMostValues)
                throw EngineError("Zbyt wiele wartości warunku: " + name);
            std::string any;
            for (const Request& value : values)
            {
                const std::string* expr = cols.expr(std::string(value.name()));
                if (!expr)
                    throw EngineError("Nieznana kolumna warunku: " + std::string(value.name()));
                any += (any.empty() ? "" : " OR ") + *expr + " = ?";
                out.binds.push_back(
                    ValueFromText(value.has("WARTOSC") ? value.attr("WARTOSC") : value.text()));
            }
            out.sql += (out.sql.empty() ? "(" : " AND (") + any + ")";
            continue;
        }
        const char* op = nullptr;
        const std::string* expr = ControlColumn(cols, name, op);
        if (!expr)
            throw EngineError("Nieznana kolumna warunku: " + name);
        if (!out.sql.empty())
            out.sql += " AND ";
        out.sql += *expr + op;
        out.binds.push_back(ValueFromText(item.has("WARTOSC") ? item.attr("WARTOSC") : item.text()));
    }
    return out;
}

void BindAll(Query& q, const std::vector<Value>& values, int first = 1)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        q.bind(first + static_cast<int>(i), values[i]);
}

Answer WidokLoad(Context& ctx, const Request& req)
{
    const ServerView& view = ViewOf(req);
    const ViewShape shape = ShapeOf(ctx, view);
    SqlFragment cond = ViewCondition(req, shape.cols);
    Query q(ctx, "SELECT " + shape.list + " FROM (" + view.source + ") AS v WHERE (" + cond.sql + ") AND (" +
                     shape.scope.sql + ") ORDER BY v._ID");
    BindAll(q, cond.binds);
    BindAll(q, shape.scope.binds, static_cast<int>(cond.binds.size()) + 1);
    return TableFromQuery(q, false, &ctx);
}

// Changed rows carry MODSTATUS 1 while they belong to the view and 0 when
// they left it; ids deleted from the source come inside PAR as
// <USUNIETE><ID>id</ID>...</USUNIETE>.
Answer WidokZmiany(Context& ctx, const Request& req)
{
    const ServerView& view = ViewOf(req);
    const ViewShape shape = ShapeOf(ctx, view);
    SqlFragment cond = ViewCondition(req, shape.cols);
    std::string since = req.attr("MODTIME");
    Query q(ctx, "SELECT " + shape.list + ", CASE WHEN (" + cond.sql +
                     ") THEN 1 ELSE 0 END AS MODSTATUS FROM (" + view.source +
                     ") v WHERE v.MODTIME > ? AND (" + shape.scope.sql + ") ORDER BY v.MODTIME, v._ID");
    BindAll(q, cond.binds);
    q.bind(static_cast<int>(cond.binds.size()) + 1, since);
    BindAll(q, shape.scope.binds, static_cast<int>(cond.binds.size()) + 2);
    Answer table = TableFromQuery(q, false, &ctx);
    Query gone(ctx, "SELECT ID FROM WIDOK_USUNIETE WHERE NAZWA = ? AND MODTIME > ? ORDER BY ID");
    gone.bind(1, view.name).bind(2, since);
    std::string removed;
    while (gone.step())
        removed += "<ID>" + gone.text("ID") + "</ID>";
    if (removed.empty())
        return table;
    std::string data = table.data();
    const std::string open = "<DATA>", close = "</DATA>";
    std::size_t par = data.find("<PAR ");
    std::size_t end = par == std::string::npos ? par : data.find("/>", par);
    if (data.compare(0, open.size(), open) != 0 || end == std::string::npos)
        throw EngineError("Niepoprawna odpowiedź widoku");
    data.replace(end, 2, "><USUNIETE>" + removed + "</USUNIETE></PAR>");
    return Answer::Xml(data.substr(open.size(), data.size() - open.size() - close.size()));
}

const Handler kHandlers[] = {
    // A view is a list of the window that shows it; none holds protected data.
    {"WIDOK", "INIT", &WidokLoad, kRead | AnyOperator()},
    {"WIDOK", "KONTROLA", &WidokLoad, kRead | AnyOperator()},
    {"WIDOK", "ZMIANY", &WidokZmiany, kRead | AnyOperator()},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
