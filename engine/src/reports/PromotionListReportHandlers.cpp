// Lists of a group's learners for the promotion: those repeating the
// semester or year (marked so in their additional data, or not promoted in
// the promotion period of this school year) and those whose session was
// extended. A group takes its subgroups with it; group 0 is the school.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "school/WorkingSchoolYear.h"

namespace szk::engine
{

namespace
{

constexpr std::int64_t kNotPromoted = 1;
constexpr std::int64_t kActiveLearner = 1;

namespace SZK_LOCAL
{
// The learners of the group's subtree (every group for 0) that pass the
// condition on their additional data d and non-promotion mark b (?2 the
// school year), with the extra columns; ordered by group and name. The
// read starts from the candidates, the clients of every one who may pass
// (few, through the marks' partial indexes), so that an empty list does
// not walk every learner.
std::string LearnersSql(const std::string& extra, const std::string& condition, const std::string& candidates)
{
    // Group 0 is above every top branch, so its subtree is the whole school.
    std::string sql = "WITH RECURSIVE sub(ID) AS (SELECT CAST(?1 AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM "
                      "KATEGORIA c JOIN sub ON c.WYZEJ = sub.ID) ";
    sql +=
        "SELECT k.ID_KLIENT AS ID_KLIENT, k.TYP AS TYP, k.ID_KATEGORIA AS ID_KATEGORIA, trim(o.NAZWISKO || "
        "' ' || o.IMIE) AS OSOBA" +
        extra +
        " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE LEFT JOIN DANE_DOD d ON d.ID_KLIENT = "
        "k.ID_KLIENT AND d.STATUS = 1 LEFT JOIN SZK_BRAK_PROMOCJI b ON b.ID_KLIENT = k.ID_KLIENT AND "
        "b.ID_OKRES = ?2 WHERE k.STATUS = ?3 AND k.TYP IN (" +
        KindSqlList(kLearnerKinds) + ") AND (" + condition + ")";
    sql += " AND +k.ID_KATEGORIA IN (SELECT ID FROM sub) AND k.ID_KLIENT IN (" + candidates + ")";
    return sql + " ORDER BY k.ID_KATEGORIA, o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
}

void BindLearners(Context& ctx, Query& q, std::int64_t group)
{
    q.bind(1, group).bind(2, TextToInt(WorkingStartYear(ctx))).bind(3, kActiveLearner);
}

std::string PersonLink(const Query& q)
{
    const char* link = q.integer("TYP") == Code(ClientKind::Ward) ? "DANE_WYCHOWANKA" : "DANE_STUDENTA";
    return "<a href=\"" + std::string(link) + "?ID_KLIENT=" + std::to_string(q.integer("ID_KLIENT")) + "\">" +
           HtmlEscape(q.text("OSOBA")) + "</a>";
}

Answer Page(Context& ctx, std::int64_t group, const char* title, const std::vector<std::string>& heads,
            const std::string& rows, std::size_t count)
{
    std::string body;
    if (group != 0)
        body += "<p>" + HtmlEscape(CategoryPathText(ctx, group)) + "</p>\r\n";
    if (count == 0)
        return Answer::Html(HtmlPage(title, body + "<p>Brak osób.</p>"));
    body +=
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Lp.</th><th>Nazwisko i imię</th>"
        "<th>Grupa</th>";
    for (const std::string& head : heads)
        body += "<th>" + HtmlEscape(head) + "</th>";
    return Answer::Html(HtmlPage(title, body + "</tr>\r\n" + rows +
                                            "</table>\r\n<p>Razem: " + std::to_string(count) + "</p>"));
}
} // namespace SZK_LOCAL

// RAPORT TYP="POWTARZAJACY" ID_KATEGORIA.
Answer Powtarzajacy(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    Query q(ctx,
            SZK_LOCAL::LearnersSql(
                ", coalesce(d.POWTARZA_ROK, 0) AS POWTARZA_ROK, coalesce(d.POWTARZA_ROK_OPIS, '') AS "
                "OPIS, coalesce(b.BRAK_PROMOCJI, 0) AS BRAK_PROMOCJI",
                "coalesce(d.POWTARZA_ROK, 0) = 1 OR coalesce(b.BRAK_PROMOCJI, 0) = " +
                    std::to_string(kNotPromoted),
                "SELECT ID_KLIENT FROM DANE_DOD WHERE POWTARZA_ROK = 1 AND STATUS = 1 UNION SELECT ID_KLIENT "
                "FROM SZK_BRAK_PROMOCJI WHERE BRAK_PROMOCJI = " +
                    std::to_string(kNotPromoted) + " AND ID_OKRES = ?2"));
    SZK_LOCAL::BindLearners(ctx, q, group);
    std::string rows;
    std::size_t count = 0;
    while (q.step())
    {
        ctx.checkStop();
        std::string why;
        if (q.integer("POWTARZA_ROK") == 1)
            why = "Powtarza semestr/rok" + (q.text("OPIS").empty() ? std::string() : ": " + q.text("OPIS"));
        if (q.integer("BRAK_PROMOCJI") == kNotPromoted)
            why += std::string(why.empty() ? "" : "; ") + "Brak promocji";
        rows += "<tr><td>" + std::to_string(++count) + "</td><td>" + SZK_LOCAL::PersonLink(q) + "</td><td>" +
                HtmlEscape(CategoryPathText(ctx, q.integer("ID_KATEGORIA"))) + "</td><td>" + HtmlEscape(why) +
                "</td></tr>\r\n";
    }
    return SZK_LOCAL::Page(ctx, group, "Uczniowie powtarzający semestr/rok", {"Uwagi"}, rows, count);
}

// RAPORT TYP="PRZEDLUZENIE_SESJI" ID_KATEGORIA.
Answer PrzedluzenieSesji(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    Query q(ctx, SZK_LOCAL::LearnersSql(
                     ", d.DATA_PRZEDL_SESJI AS OD, d.DATA_PRZEDL_SESJI_DO AS DO_DNIA",
                     "coalesce(d.PRZEDLUZENIE_SESJI, 0) = 1",
                     "SELECT ID_KLIENT FROM DANE_DOD WHERE PRZEDLUZENIE_SESJI = 1 AND STATUS = 1"));
    SZK_LOCAL::BindLearners(ctx, q, group);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    std::size_t count = 0;
    while (q.step())
    {
        ctx.checkStop();
        rows += "<tr><td>" + std::to_string(++count) + "</td><td>" + SZK_LOCAL::PersonLink(q) + "</td><td>" +
                HtmlEscape(CategoryPathText(ctx, q.integer("ID_KATEGORIA"))) + "</td><td>" +
                HtmlEscape(DayText(q.text("OD"), dayFirst)) + "</td><td>" +
                HtmlEscape(DayText(q.text("DO_DNIA"), dayFirst)) + "</td></tr>\r\n";
    }
    return SZK_LOCAL::Page(ctx, group, "Przedłużenia sesji", {"Od dnia", "Do dnia"}, rows, count);
}

const Handler kHandlers[] = {
    {"RAPORT", "POWTARZAJACY", &Powtarzajacy,
     kRead | RightOf(kRightsRepeaters[0], kRightsRepeaters[1], kRightsRepeaters[2], kRightsRepeaters[3])},
    {"RAPORT", "PRZEDLUZENIE_SESJI", &PrzedluzenieSesji,
     kRead | RightOf(kRightsSessionExtensions[0], kRightsSessionExtensions[1], kRightsSessionExtensions[2])},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
