// FINANSE DOKUMENTY_KOSZTOWE_RAPORT: the cost documents of a date range as an
// HTML list, or summed by type groups (TYP_RAPORTU="GRUPY"). The filters are
// the register's: ID_KATEGORIA or LISTA_KATEGORII, ID_PARAMETR or
// LISTA_PARAMETROW (bounded id lists, values bound), TYP_GRUPA, ID_OPERATOR,
// ID_KLIENT_WN, ID_KLIENT_MA; without right 1710 only the operator's own
// documents whatever ID_OPERATOR says. Deleted documents only with
// STORNO="-1". Amounts are whole grosze, summed exactly.
#include "HandlerSupport.h"
#include "Money.h"

#include <map>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgDates = "Niepoprawny zakres dat";
constexpr const char* kMsgIdList = "Niepoprawna lista identyfikatorów ";
constexpr const char* kMsgOrder = "Niepoprawna kolejność raportu";
constexpr const char* kCostDocument = "DOK_KOSZT";
constexpr std::int64_t kRightAllDocuments = 1710;
// Each listed id becomes one placeholder in the statement, so with both lists full the two IN
// conditions hold at most 4000.
constexpr std::size_t kMaxListedIds = 2000;

namespace SZK_LOCAL
{
// "12,7,-1": strict integers, at most kMaxListedIds; empty gives none.
std::vector<std::int64_t> IdList(const Request& req, std::string_view name)
{
    std::vector<std::int64_t> ids;
    const std::string text = req.attr(name);
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::int64_t id = 0;
        // The size is tested before the push, so the 2000th id is accepted and the 2001st throws,
        // with the same message as a malformed number.
        if (!ParseStrictInteger(piece, id) || ids.size() >= kMaxListedIds)
            throw EngineError(kMsgIdList + std::string(name));
        ids.push_back(id);
        if (comma == std::string::npos)
            break;
        // After a trailing comma start equals the text's size and the loop ends, so "12,7," gives
        // 12 and 7.
        start = comma + 1;
    }
    return ids;
}

// An absent or empty attribute comes back as 0, which ReportFilter takes as "no such filter". Text
// that is not a strict integer throws instead of silently widening the report.
std::int64_t StrictAttr(const Request& req, std::string_view name)
{
    std::int64_t value = 0;
    const std::string text = req.attr(name, "0");
    if (!text.empty() && !ParseStrictInteger(text, value))
        throw EngineError("Niepoprawna wartość " + std::string(name));
    return value;
}

struct Filter
{
    // Starts empty or with " AND ", so it must follow an existing WHERE condition. Its
    // placeholders are positional: values must hold one entry for each "?", in the same order.
    std::string sql;
    std::vector<Value> values;

    // The condition must contain exactly one "?". Request values go into v, not into the
    // condition's text.
    void Add(const std::string& condition, Value v)
    {
        sql += " AND " + condition;
        values.push_back(std::move(v));
    }
    // An empty list adds no condition, so it means "no restriction" rather than "no rows". Ids 12
    // and 7 on o.ID_PARAMETR add " AND o.ID_PARAMETR IN (?, ?)" and two values.
    void AddIn(const std::string& column, const std::vector<std::int64_t>& ids)
    {
        if (ids.empty())
            return;
        sql += " AND " + column + " IN (";
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            sql += i == 0 ? "?" : ", ?";
            values.push_back(Value(ids[i]));
        }
        sql += ")";
    }
};

// The register's filters over OPERACJA o and the type PARAMETR t.
Filter ReportFilter(Context& ctx, const Request& req)
{
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError(kMsgDates);
    // Absent, empty and "DATA" are all accepted; the ORDER BY itself is fixed in the queries.
    if (!req.attr("KOLEJNOSC", "DATA").empty() && req.attr("KOLEJNOSC", "DATA") != "DATA")
        throw EngineError(kMsgOrder);
    Filter f;
    f.Add("o.TYP = ?", Value(std::string(kCostDocument)));
    if (!from.empty())
        f.Add("substr(o.DATA, 1, 10) >= ?", Value(from));
    // Only the day part is compared. With the range ending 2024-03-31, a document stored as
    // "2024-03-31 14:20" still matches; uncut, that text would sort after the bound and the last
    // day would be lost.
    if (!to.empty())
        f.Add("substr(o.DATA, 1, 10) <= ?", Value(to));
    // A single non-zero id takes precedence, and the list is then not even parsed.
    if (const std::int64_t city = StrictAttr(req, "ID_KATEGORIA"); city != 0)
        f.Add("o.ID_KATEGORIA = ?", Value(city));
    else if (req.has("LISTA_KATEGORII"))
        f.AddIn("o.ID_KATEGORIA", IdList(req, "LISTA_KATEGORII"));
    if (const std::int64_t type = StrictAttr(req, "ID_PARAMETR"); type != 0)
        f.Add("o.ID_PARAMETR = ?", Value(type));
    else
        f.AddIn("o.ID_PARAMETR", IdList(req, "LISTA_PARAMETROW"));
    // Reads the joined type row, so both queries must join PARAMETR as t. A document without a
    // type row has NULL here and drops out.
    if (const std::int64_t group = StrictAttr(req, "TYP_GRUPA"); group != 0)
        f.Add("t.WARTOSC_INT = ?", Value(group));
    std::int64_t author = StrictAttr(req, "ID_OPERATOR");
    const Session& session = ctx.session();
    // Replaces the requested author before the condition is built. The limit applies only while
    // rights control is on, and not to administrators.
    if (RightsControlOn(ctx) && !IsAdministrator(session) &&
        !OperatorHasRight(ctx, session.operatorId, kRightAllDocuments))
        author = session.operatorId;
    if (author != 0)
        f.Add("o.ID_OPERATOR = ?", Value(author));
    for (const char* side : {"ID_KLIENT_WN", "ID_KLIENT_MA"})
        if (const std::int64_t id = StrictAttr(req, side); id != 0)
            f.Add(std::string("o.") + side + " = ?", Value(id));
    if (req.attr("STORNO") != "-1")
        f.Add("o.STORNO = ?", Value(std::int64_t(0)));
    return f;
}

std::string Cell(std::string_view text, bool right = false)
{
    // Escapes its text, so callers pass raw values; text already escaped would show its entities.
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscape(text) + "</td>";
}

std::string Heading(Context& ctx, const Request& req, std::string_view title)
{
    std::string from, to;
    // The result can be ignored because ReportFilter has already rejected a bad range for the same
    // request; it has to run first.
    RequestDayRange(req, from, to);
    std::string range;
    if (!from.empty())
        range += "od " + DayForOperator(ctx, from) + " ";
    if (!to.empty())
        range += "do " + DayForOperator(ctx, to);
    return "<h3>" + HtmlEscape(title) + "</h3>" + (range.empty() ? "" : "<p>" + HtmlEscape(range) + "</p>");
}

std::string DocumentList(Context& ctx, const Request& req, Filter& f)
{
    // The loop below reads columns by position, 0 to 8, so a change to this list must be matched
    // there. Left joins keep documents that lack a type or a party, and ID_OPERACJA fixes the
    // order of documents with equal DATA.
    Query q(ctx, "SELECT o.DATA, o.DOKUMENT, o.DOKUMENT_DATA, t.WARTOSC_TEKST, k.NAZWA1, d.NAZWA1, o.OPIS, "
                 "o.KWOTA, o.STORNO FROM OPERACJA o LEFT JOIN PARAMETR t ON t.ID_PARAMETR = o.ID_PARAMETR "
                 "LEFT JOIN KLIENT k ON k.ID_KLIENT = o.ID_KLIENT_MA "
                 "LEFT JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = o.ID_KLIENT_WN WHERE 1 = 1" +
                     f.sql + " ORDER BY o.DATA, o.ID_OPERACJA");
    q.bindAll(f.values);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    Grosze total = 0;
    int n = 0;
    while (q.step())
    {
        const Grosze amount = q.integer(7);
        // With STORNO="-1" cancelled documents are listed and numbered but left out of the total:
        // 100 and a cancelled 50 give 100.
        if (q.integer(8) == 0)
            total += amount;
        rows += "<tr>" + Cell(std::to_string(++n), true) + Cell(DayText(q.text(0), dayFirst)) +
                Cell(q.text(1)) + Cell(DayText(q.text(2), dayFirst)) + Cell(q.text(3)) + Cell(q.text(4)) +
                Cell(q.text(5)) + Cell(q.text(6)) + Cell(MoneyForReader(amount), true) + "</tr>";
    }
    return Heading(ctx, req, "Dokumenty kosztowe") +
           "<table border=\"1\" cellspacing=\"0\" "
           "cellpadding=\"2\"><tr><th>Lp.</th><th>Data</th><th>Dokument</th>"
           "<th>Data "
           "dokumentu</th><th>Typ</th><th>Kontrahent</th><th>Organ</th><th>Opis</th><th>Kwota</th></tr>" +
           rows + "<tr><th colspan=\"8\" align=\"right\">Razem</th>" + Cell(MoneyForReader(total), true) +
           "</tr></table>";
}

std::string GroupSummary(Context& ctx, const Request& req, Filter& f)
{
    // Here t is the document's type and g the group that type points to. The GRUPA test belongs in
    // the join: in WHERE it would drop documents without a group, which now gather in one row with
    // a NULL id.
    Query q(ctx, "SELECT g.ID_PARAMETR, g.WARTOSC_TEKST, count(*), sum(o.KWOTA) FROM OPERACJA o "
                 "LEFT JOIN PARAMETR t ON t.ID_PARAMETR = o.ID_PARAMETR "
                 "LEFT JOIN PARAMETR g ON g.ID_PARAMETR = t.WARTOSC_INT AND g.GRUPA = 'DOK_KOSZT_GR' "
                 "WHERE 1 = 1" +
                     f.sql + " GROUP BY g.ID_PARAMETR, g.WARTOSC_TEKST ORDER BY g.WARTOSC_TEKST");
    q.bindAll(f.values);
    std::string rows;
    Grosze total = 0;
    std::int64_t documents = 0;
    while (q.step())
    {
        const Grosze sum = q.integer(3);
        total += sum;
        documents += q.integer(2);
        // The id is tested, not the name, so only a missing group gets the substitute label.
        rows += "<tr>" + Cell(q.isNull(0) ? std::string("(bez grupy)") : q.text(1)) +
                Cell(std::to_string(q.integer(2)), true) + Cell(MoneyForReader(sum), true) + "</tr>";
    }
    return Heading(ctx, req, "Dokumenty kosztowe - podsumowanie według grup") +
           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Grupa</th><th>Liczba "
           "dokumentów</th>"
           "<th>Kwota</th></tr>" +
           rows + "<tr><th align=\"right\">Razem</th>" + Cell(std::to_string(documents), true) +
           Cell(MoneyForReader(total), true) + "</tr></table>";
}
} // namespace SZK_LOCAL

Answer DokumentyKosztoweRaport(Context& ctx, const Request& req)
{
    SZK_LOCAL::Filter f = SZK_LOCAL::ReportFilter(ctx, req);
    // Any other value, or none, gives the plain list.
    const bool groups = req.attr("TYP_RAPORTU") == "GRUPY";
    return Answer::Html(HtmlPage("Dokumenty kosztowe", groups ? SZK_LOCAL::GroupSummary(ctx, req, f)
                                                              : SZK_LOCAL::DocumentList(ctx, req, f)));
}

const Handler kCostDocumentReportHandlers[] = {
    {"FINANSE", "DOKUMENTY_KOSZTOWE_RAPORT", &DokumentyKosztoweRaport, kRead},
};

const Registrar kCostDocumentReportRegistrar(kCostDocumentReportHandlers);

} // namespace

} // namespace szk::engine
