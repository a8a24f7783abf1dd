// RAPORT TYP="PROSTY" RODZAJ="OSTATNIE_LOGOWANIE": each operator with the
// start of his last session and the computer it came from, the longest
// absent first; an operator who never logged in shows an empty date.
// RODZAJ="MELDUNEK" lists the pupil-number statements (PupilStatements.h),
// RODZAJ="KONTROLA_SIO" the learners' data the SIO report misses
// (SioControlReports.h).
// Each kind asks its own right.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "reports/PupilStatements.h"
#include "reports/SioControlReports.h"

namespace szk::engine
{
namespace
{
Answer RaportProsty(Context& ctx, const Request& req)
{
    if (req.attr("RODZAJ") == "MELDUNEK")
        return StatementList(ctx, req);
    if (req.attr("RODZAJ") == "KONTROLA_SIO")
        return SioDataCheck(ctx, req);
    if (req.attr("RODZAJ") != "OSTATNIE_LOGOWANIE")
        throw EngineError("Nieznany rodzaj raportu: " + req.attr("RODZAJ"));
    RequireOperatorRight(ctx, kRightLastLogin);
    Query q(ctx, "SELECT o.USER_NAME, trim(o.IMIE || ' ' || o.NAZWISKO), "
                 "coalesce(s.DATA_OD, ''), coalesce(s.KOMP_NAZWA, '') FROM OPERATOR o "
                 "LEFT JOIN SESJA s ON s.ID_SESJI = (SELECT max(l.ID_SESJI) FROM SESJA l "
                 "WHERE l.ID_OPERATOR = o.ID_OPERATOR) "
                 "ORDER BY coalesce(s.DATA_OD, ''), o.USER_NAME");
    std::vector<Row> rows;
    while (q.step())
    {
        const std::string when = q.text(2);
        const std::string shown =
            when.size() >= 10 ? DayForOperator(ctx, when.substr(0, 10)) + when.substr(10) : when;
        rows.push_back({q.text(0), q.text(1), shown, q.text(3)});
    }
    const std::string body =
        HtmlTable({{"Operator"}, {"Imię i nazwisko"}, {"Ostatnie logowanie"}, {"Komputer"}}, rows);
    return Answer::Html(HtmlPage("Ostatnie logowanie operatora", body));
}

const Handler kHandlers[] = {
    {"RAPORT", "PROSTY", &RaportProsty,
     kRead | RightOf(kRightLastLogin, kRightPupilStatements, kRightPupilStatementsReview, kRightSioDataCheck,
                     kRightGroupSioDataCheck)},
};

const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
