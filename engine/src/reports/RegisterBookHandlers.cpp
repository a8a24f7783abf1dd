// PELNE_DANE TYP_AKCJI="KSIEGA_UCZNIOW" ID_KATEGORIA ID_JEDNOSTKA
// DATA_STARTU DATA_KONCA [BEZ_ANALIZY_BLEDOW]: the pupil register book of a
// school unit: the pupils of the unit's branch admitted within the span, by
// their number in the book, with their personal data, parents, admission
// and leaving. The unit must be an active school unit with a school type
// whose branch is the one sent; the span's ends are whole days, the start
// not after the end. The unit's name and address above the book and the
// signature below it stand between "<!--$" and "$-->": the printout's only.
#include "core/BookNumber.h"
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/JoinedText.h"
#include "core/RightNumbers.h"
#include "reports/ReportConditions.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kUnitKind = Code(ClientKind::Unit);

std::string Day(const Request& req, const char* attr, const char* what)
{
    const std::optional<std::string> day = DayToIso(req.attr(attr));
    if (!day || req.attr(attr).size() != 10)
        throw EngineError(std::string("Niepoprawna data ") + what);
    return *day;
}

Answer KsiegaUczniow(Context& ctx, const Request& req)
{
    const std::int64_t unit = req.attrInt("ID_JEDNOSTKA");
    const std::int64_t branch = req.attrInt("ID_KATEGORIA");
    Query u(ctx,
            "SELECT j.ID_KATEGORIA, j.PARINT2, coalesce(d.NAZWA1, ''), trim(coalesce(d.NAZWA1, '') || ' ' || "
            "coalesce(d.NAZWA2, '') || ' ' || coalesce(d.NAZWA3, '')), coalesce(d.A_KOD, ''), "
            "coalesce(d.A_MIEJSCOWOSC, ''), coalesce(d.A_ULICA, '') FROM KLIENT j "
            "LEFT JOIN DANE_FIRMA d ON d.ID_DANE_FIRMA = j.ID_DANE WHERE j.ID_KLIENT = ? AND j.TYP = ? "
            "AND j.STATUS = 1");
    u.bind(1, unit).bind(2, kUnitKind);
    if (!u.step())
        throw EngineError("Jednostka nie została wybrana");
    if (u.integer(0) == 0 || u.integer(0) != branch)
        throw EngineError("Jednostka nie posiada przypisanej gałęzi drzewa kierunków i grup");
    if (u.integer(1) == 0)
        throw EngineError("Jednostka nie posiada określonego typu szkoły");
    const std::string unitName = u.text(2);
    const std::string unitFullName = u.text(3);
    const std::string unitAddress = JoinFilled({JoinFilled({u.text(4), u.text(5)}, " "), u.text(6)}, ", ");
    const std::string start = Day(req, "DATA_STARTU", "rozpoczęcia");
    const std::string end = Day(req, "DATA_KONCA", "zakończenia");
    if (start > end)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");

    const std::string kinds = KindSqlList(kGroupReportKinds);
    const std::string admitted = IsoDaySql("k.DATA1");
    Query q(ctx,
            "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
            "SELECT c.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID "
            "WHERE sub.LVL < 1000) "
            "SELECT k.INDEKS3, o.NAZWISKO, o.IMIE, o.IMIE2, o.DATA_URODZENIA, o.MIEJSCE_URODZENIA, o.PESEL, "
            "o.A_KOD, o.A_MIEJSCOWOSC, o.A_ULICA, o.A_NR_DOMU, o.A_NR_LOKALU, o.IMIE_OJCA, o.IMIE_MATKI, "
            "k.DATA1, k.ID_KATEGORIA, k.STATUS, k.DATA2 FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
            "WHERE k.ID_KATEGORIA IN (SELECT ID FROM sub) AND k.TYP IN (" +
                kinds + ") AND k.STATUS NOT IN (?4, ?5) AND k.DATA1 <> '' AND " + admitted + " >= ?2 AND " +
                admitted +
                " <= ?3 ORDER BY CASE WHEN k.INDEKS3 = '' THEN 1 ELSE 0 END, length(k.INDEKS3), k.INDEKS3, "
                "o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT");
    // Candidates never admitted have no place in the book.
    q.bind(1, branch).bind(2, start).bind(3, end);
    q.bind(4, Code(LearnerStatus::Candidate)).bind(5, Code(LearnerStatus::CandidateResigned));
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
    {
        ctx.checkStop();
        // Only the parts a pupil has: no stray commas for an empty one.
        std::string house = q.text(10);
        if (!q.text(11).empty())
            house += "/" + q.text(11);
        const std::string address =
            JoinFilled({JoinFilled({q.text(7), q.text(8)}, " "), JoinFilled({q.text(9), house}, " ")}, ", ");
        std::string leaving;
        const std::int64_t status = q.integer(16);
        if (status != 1 && status != 11)
            leaving = JoinFilled({DayText(q.text(17), dayFirst), LearnerStatusName(status)}, " ");
        const BookNumber book = SplitBookNumber(q.text(0));
        rows.push_back({book.number, book.symbol, q.text(1),
                        q.text(2) + (q.text(3).empty() ? "" : " " + q.text(3)),
                        JoinFilled({DayText(q.text(4), dayFirst), q.text(5)}, " "), q.text(6), address,
                        JoinFilled({q.text(12), q.text(13)}, ", "), DayText(q.text(14), dayFirst),
                        CategoryPathText(ctx, q.integer(15)), leaving});
    }
    const std::string title = "Księga uczniów";
    std::string body = "<!--$<p align=\"center\"><b>" + HtmlEscape(unitFullName) + "</b><br>" +
                       HtmlEscape(unitAddress) + "</p>$-->";
    body += "<h3>" + HtmlEscape(title) + "</h3><p>Jednostka: " + HtmlEscape(unitName) +
            "<br>Gałąź: " + HtmlEscape(CategoryPathText(ctx, branch)) + "<br>Przyjęci od " +
            HtmlEscape(DayText(start, dayFirst)) + " do " + HtmlEscape(DayText(end, dayFirst)) + "</p>";
    body += rows.empty() ? std::string("<p>Brak uczniów przyjętych w tym okresie</p>")
                         : HtmlTable({{"Nr"},
                                      {"Księga"},
                                      {"Nazwisko"},
                                      {"Imiona"},
                                      {"Data i miejsce urodzenia"},
                                      {"PESEL"},
                                      {"Adres"},
                                      {"Imiona rodziców"},
                                      {"Data przyjęcia"},
                                      {"Grupa"},
                                      {"Opuszczenie szkoły"}},
                                     rows);
    body += "<!--$<p>Wydrukowano " + HtmlEscape(DayText(TodayText(), dayFirst)) +
            "</p><p align=\"right\">..............................................<br>(pieczęć i podpis "
            "dyrektora "
            "szkoły)</p>$-->";
    // Its heading stays below the unit heading the printout shows on top.
    return Answer::Html(HtmlPage(title, body, false));
}

const Handler kHandlers[] = {
    {"PELNE_DANE", "KSIEGA_UCZNIOW", &KsiegaUczniow, kRead | RightOf(kRightPupilRegisterBook)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
