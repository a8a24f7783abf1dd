// FINANSE DOKUMENTY_KOSZTOWE_RAPORT: the cost documents of a date range as an
// HTML list, or summed by type groups (TYP_RAPORTU="GRUPY"). The filter and
// the rights are the register's (CostDocumentFilter), narrowed by TYP_GRUPA,
// ID_KLIENT_WN and ID_KLIENT_MA. Amounts are whole grosze, summed exactly.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "finance/CostDocuments.h"

namespace szk::engine
{

namespace
{

namespace SZK_LOCAL
{
// Builds one SQL condition with its bind values and feeds it to either the document list or the
// group summary, each of which puts its rows in a table under a shared heading. Both layouts alias
// the operations as o and their type parameter as t, because the condition names those aliases.
// The condition's text and its binds travel together: the text goes in after WHERE, then bindAll
// supplies the values. Request and database texts pass through HtmlEscape on their way into the
// page, in Cell or in Heading.
std::int64_t StrictAttr(const Request& req, std::string_view name)
{
    std::int64_t value = 0;
    const std::string text = req.attr(name, "0");
    // An empty attribute skips the parser and keeps the 0 set above, so it reads the same as "0":
    // no narrowing.
    if (!text.empty() && !ParseStrictInteger(text, value))
        throw EngineError("Niepoprawna wartość " + std::string(name));
    return value;
}

// The register's filter with the reader's rights, then the report's own
// type group, organ and contractor.
SqlFragment ReportFilter(Context& ctx, const Request& req)
{
    SqlFragment f = CostDocumentFilter(ctx, req);
    const struct
    {
        const char* attribute;
        const char* condition;
    } extras[] = {
        {"TYP_GRUPA", " AND t.WARTOSC_INT = ?"},
        {"ID_KLIENT_WN", " AND o.ID_KLIENT_WN = ?"},
        {"ID_KLIENT_MA", " AND o.ID_KLIENT_MA = ?"},
    };
    // Condition and value are appended in the same pass, which keeps the placeholders in the order
    // of the binds. TYP_GRUPA="3" with ID_KLIENT_MA="8" adds the first and third conditions and
    // binds 3, then 8. Only 0 is skipped; a negative id still filters.
    for (const auto& extra : extras)
        if (const std::int64_t id = StrictAttr(req, extra.attribute); id != 0)
        {
            // The text starts with AND, so it needs the register's condition already in front of
            // it.
            f.sql += extra.condition;
            f.binds.emplace_back(id);
        }
    return f;
}

std::string Cell(std::string_view text, bool right = false)
{
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscape(text) + "</td>";
}

std::string Heading(Context& ctx, const Request& req, std::string_view title)
{
    std::string from, to;
    RequestDayRange(req, from, to);
    std::string range;
    // Each bound is optional: a range open at the end prints only the "od" part, and without both
    // bounds the paragraph is dropped.
    if (!from.empty())
        range += "od " + DayForOperator(ctx, from) + " ";
    if (!to.empty())
        range += "do " + DayForOperator(ctx, to);
    return "<h3>" + HtmlEscape(title) + "</h3>" + (range.empty() ? "" : "<p>" + HtmlEscape(range) + "</p>");
}

std::string DocumentList(Context& ctx, const Request& req, const SqlFragment& f)
{
    // The left joins keep a document in the list even when its type, contractor or organ has no
    // matching row. The contractor's name is reached through KLIENT, the organ's directly by
    // ID_KLIENT_WN. Columns are read by position below, so a change of their order must be made in
    // both places.
    Query q(ctx, "SELECT o.DATA, o.DOKUMENT, o.DOKUMENT_DATA, t.WARTOSC_TEKST, fk.NAZWA1, fo.NAZWA1, o.OPIS, "
                 "o.KWOTA, o.STORNO FROM OPERACJA o LEFT JOIN PARAMETR t ON t.ID_PARAMETR = o.ID_PARAMETR "
                 "LEFT JOIN KLIENT kl ON kl.ID_KLIENT = o.ID_KLIENT_MA AND o.ID_KLIENT_MA <> 0 "
                 "LEFT JOIN DANE_FIRMA fk ON fk.ID_DANE_FIRMA = kl.ID_DANE "
                 "LEFT JOIN DANE_FIRMA fo ON fo.ID_DANE_FIRMA = o.ID_KLIENT_WN WHERE " +
                     f.sql + " ORDER BY " + CostDocumentOrder(req));
    q.bindAll(f.binds);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    Grosze total = 0;
    int n = 0;
    while (q.step())
    {
        const Grosze amount = q.integer(7);
        // A document with a nonzero STORNO is still listed but stays out of the total: rows of
        // 1000 and 500 grosze, the second with STORNO 1, give 1000.
        if (q.integer(8) == 0)
            total += amount;
        rows += "<tr>" + Cell(std::to_string(++n), true) + Cell(DayText(q.text(0), dayFirst)) +
                Cell(q.text(1)) + Cell(DayText(q.text(2), dayFirst)) + Cell(q.text(3)) + Cell(q.text(4)) +
                Cell(q.text(5)) + Cell(q.text(6)) + Cell(MoneyForReader(amount), true) + "</tr>";
    }
    // The total's label spans the first eight of the nine columns, which puts the sum under
    // "Kwota".
    return Heading(ctx, req, "Dokumenty kosztowe") +
           "<table border=\"1\" cellspacing=\"0\" "
           "cellpadding=\"2\"><tr><th>Lp.</th><th>Data</th><th>Dokument</th>"
           "<th>Data "
           "dokumentu</th><th>Typ</th><th>Kontrahent</th><th>Organ</th><th>Opis</th><th>Kwota</th></tr>" +
           rows + "<tr><th colspan=\"8\" align=\"right\">Razem</th>" + Cell(MoneyForReader(total), true) +
           "</tr></table>";
}

std::string GroupSummary(Context& ctx, const Request& req, const SqlFragment& f)
{
    // Documents without a type, or whose type names no DOK_KOSZT_GR entry, share a null group and
    // come out as one row. Grouping by the id as well keeps two groups of the same name apart.
    Query q(ctx, "SELECT g.ID_PARAMETR, g.WARTOSC_TEKST, count(*), sum(o.KWOTA) FROM OPERACJA o "
                 "LEFT JOIN PARAMETR t ON t.ID_PARAMETR = o.ID_PARAMETR "
                 "LEFT JOIN PARAMETR g ON g.ID_PARAMETR = t.WARTOSC_INT AND g.GRUPA = 'DOK_KOSZT_GR' "
                 "WHERE " +
                     f.sql + " GROUP BY g.ID_PARAMETR, g.WARTOSC_TEKST ORDER BY g.WARTOSC_TEKST");
    q.bindAll(f.binds);
    std::string rows;
    Grosze total = 0;
    std::int64_t documents = 0;
    while (q.step())
    {
        const Grosze sum = q.integer(3);
        total += sum;
        documents += q.integer(2);
        // The id is tested, not the name, so only documents without a group get the substitute
        // label.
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
    const SqlFragment f = SZK_LOCAL::ReportFilter(ctx, req);
    // Any other value, a missing one included, gives the document list.
    const bool groups = req.attr("TYP_RAPORTU") == "GRUPY";
    // Headed by its own heading, which names the layout.
    return Answer::Html(HtmlPage(
        "Dokumenty kosztowe",
        groups ? SZK_LOCAL::GroupSummary(ctx, req, f) : SZK_LOCAL::DocumentList(ctx, req, f), false));
}

const Handler kCostDocumentReportHandlers[] = {
    {"FINANSE", "DOKUMENTY_KOSZTOWE_RAPORT", &DokumentyKosztoweRaport,
     kRead | RightOf(kRightCostDocuments, kRightCostDocumentsReport)},
};

// Must stay below the table it takes; as a namespace-scope object it registers the handler without
// a call from elsewhere in this file.
const Registrar kCostDocumentReportRegistrar(kCostDocumentReportHandlers);

} // namespace

} // namespace szk::engine
