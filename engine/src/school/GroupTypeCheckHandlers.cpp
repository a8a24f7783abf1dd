// The check of the group types ("Definicja typów grup"): the branches of a
// group's subtree whose type (KATEGORIA.TYP, a GRUPA_TYP dictionary entry)
// is not given, is not in the dictionary or is no longer active there.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoGroup = "Nie znaleziono grupy";
constexpr std::int64_t kActiveEntry = 1;

// GRUPA TYP_AKCJI="RAPORT_KONTROLA_TYPU" ID_GRUPA: a page of the branches of
// the group and everything below it whose type is missing or unknown, with
// the number of branches checked.
Answer RaportKontrolaTypu(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_GRUPA");
    Query top(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    top.bind(1, group);
    if (!top.step())
        throw EngineError(kMsgNoGroup);
    Query q(ctx, "WITH RECURSIVE sub(ID) AS (SELECT CAST(?1 AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM "
                 "KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID WHERE c.PRZESTRZEN = 'GRUPA') "
                 "SELECT k.ID_KATEGORIA AS ID_KATEGORIA, k.POZIOM AS POZIOM, k.TYP AS TYP, "
                 "p.WARTOSC_TEKST AS TYP_OPIS, p.STATUS AS TYP_STATUS FROM sub "
                 "JOIN KATEGORIA k ON k.ID_KATEGORIA = sub.ID "
                 "LEFT JOIN PARAMETR p ON p.GRUPA = 'GRUPA_TYP' AND p.ID_PARAMETR = k.TYP "
                 "WHERE k.STATUS = ?2 ORDER BY k.POZIOM, k.ID_KATEGORIA");
    q.bind(1, group).bind(2, kActiveEntry);
    std::size_t checked = 0, found = 0;
    std::string rows;
    while (q.step())
    {
        ctx.checkStop();
        ++checked;
        std::string problem;
        if (q.integer("TYP") == 0)
            problem = "Brak typu";
        else if (q.isNull("TYP_OPIS"))
            problem = "Typ " + std::to_string(q.integer("TYP")) + " nie istnieje w słowniku";
        else if (q.integer("TYP_STATUS") != kActiveEntry)
            problem = "Typ \"" + q.text("TYP_OPIS") + "\" jest nieaktywny w słowniku";
        if (problem.empty())
            continue;
        rows += "<tr><td>" + std::to_string(++found) + "</td><td>" +
                HtmlEscape(CategoryPathText(ctx, q.integer("ID_KATEGORIA"))) + "</td><td>" +
                std::to_string(q.integer("POZIOM")) + "</td><td>" + HtmlEscape(problem) + "</td></tr>\r\n";
    }
    std::string body = "<h2>" + HtmlEscape(CategoryPathText(ctx, group)) +
                       "</h2>\r\n<p>Sprawdzone gałęzie: " + std::to_string(checked) +
                       ", z błędną definicją typu: " + std::to_string(found) + "</p>\r\n";
    if (found != 0)
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Gałąź</th>"
                "<th>Poziom</th><th>Uwagi</th></tr>\r\n" +
                rows + "</table>";
    return Answer::Html(HtmlPage("Definicja typów grup", body));
}

const Handler kHandlers[] = {
    {"GRUPA", "RAPORT_KONTROLA_TYPU", &RaportKontrolaTypu,
     kRead | RightOf(kRightGroupTypeCheck, kRightKindergartenGroupTypeCheck)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
