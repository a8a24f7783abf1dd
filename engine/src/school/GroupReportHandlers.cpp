// Reports on the learners of a group with its subgroups, or of the whole
// school for group 0: curriculum arrears, leavers in a range of days and
// learners by profession. While rights control is on, an operator who is
// not an administrator needs one of the rights of the places that offer
// the report.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <initializer_list>

namespace szk::engine
{

namespace
{

// Answers three RAPORT requests with HTML pages about learners: arrears, graduates in a range of
// days, and professions. Each handler first checks the operator's rights, then reads the group and
// any range from the request and runs a query built by LearnersSql, which fixes the shared
// columns, the group condition and the name order. Two handlers hand their rows to ReportPage as
// one table, while the profession report writes a table for each profession in a single pass over
// sorted rows. Group 0 stands for the whole school throughout.
constexpr const char* kMsgBadDay = "Niepoprawna data w zakresie dat";
constexpr const char* kMsgBadRange = "Data początkowa zakresu jest późniejsza niż data końcowa";

constexpr std::int64_t kStatusActive = Code(LearnerStatus::Active);
constexpr std::int64_t kStatusGraduate = Code(LearnerStatus::Graduate);

// One right of the list is enough. Administrators, and everyone while rights control is off, pass
// without a lookup; otherwise it throws, so handlers call it before reading any data.
void RequireAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    for (std::int64_t right : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, right))
            return;
    throw EngineError(kMsgNoRight);
}

// The learners of the group's tree (0: every group) whose KLIENT row also
// meets the condition, with their names and group, sorted by name.
std::string LearnersSql(Context& ctx, std::int64_t group, const std::string& columns,
                        const std::string& joins, const std::string& where)
{
    // The pieces are pasted in as SQL: columns must start with a comma, and a condition containing
    // OR needs its own brackets because it is joined with AND. Parameters named in the pieces are
    // left for the caller to bind. The LEFT JOIN keeps clients that have no OSOBA row.
    return "SELECT o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, kl.ID_KATEGORIA AS ID_KATEGORIA" + columns +
           " FROM KLIENT kl LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE " + joins + " WHERE " +
           GroupTreeClientsSql(ctx, "kl", kGroupReportKinds, group) + " AND " + where +
           " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, kl.ID_KLIENT";
}

// Returns plain text; callers escape it when they write the page.
std::string ScopeText(Context& ctx, std::int64_t group)
{
    return group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group);
}

Answer ReportPage(const std::string& title, const std::string& scope, const std::vector<Column>& columns,
                  const std::vector<Row>& rows, const char* none)
{
    // The scope is escaped here, but the message for an empty result is written as it stands, so
    // it must be a literal fit for HTML.
    std::string body = "<p>" + HtmlEscape(scope) + "</p>";
    body += rows.empty() ? "<p>" + std::string(none) + "</p>" : HtmlTable(columns, rows);
    return Answer::Html(HtmlPage(title, body));
}

// RAPORT TYP="ZAL_PROGRAMOWE" ID_KATEGORIA: active learners with arrears,
// read from the few marked so (a partial index) rather than from the group.
Answer RaportZalProgramowe(Context& ctx, const Request& req)
{
    RequireAnyRight(
        ctx, {kRightSchoolCurriculumArrears, kRightGroupCurriculumArrears, kRightSubgroupsCurriculumArrears});
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    // The inner JOIN leaves out learners without a DANE_DOD row. The IN condition selects nothing
    // beyond what d.MA_ZAL_PROGRAMOWE = 1 already requires; it is there to give the query the
    // short list of marked clients to start from.
    Query q(ctx,
            LearnersSql(ctx, group, ", d.ZAL_PROGRAMOWE AS ZALEGLOSCI",
                        "JOIN DANE_DOD d ON d.ID_KLIENT = kl.ID_KLIENT",
                        "kl.STATUS = ?1 AND d.MA_ZAL_PROGRAMOWE = 1 AND kl.ID_KLIENT IN (SELECT ID_KLIENT "
                        "FROM DANE_DOD WHERE MA_ZAL_PROGRAMOWE = 1)"));
    q.bind(1, kStatusActive);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text("NAZWISKO"), q.text("IMIE"), CategoryPathText(ctx, q.integer("ID_KATEGORIA")),
                        q.text("ZALEGLOSCI")});
    return ReportPage("Zaległości programowe", ScopeText(ctx, group),
                      {{"Nazwisko"}, {"Imię"}, {"Grupa"}, {"Zaległości programowe"}}, rows,
                      "Brak uczniów z zaległościami programowymi");
}

// RAPORT TYP="ABSOLWENCI" ZAKRES_DAT_OD ZAKRES_DAT_DO ID_KATEGORIA: learners
// who became graduates within the range (either end may be empty).
Answer RaportAbsolwenci(Context& ctx, const Request& req)
{
    RequireAnyRight(ctx, {kRightSchoolGraduates, kRightGroupGraduates, kRightSubgroupsGraduates});
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError(kMsgBadDay);
    // The days are compared as text, which needs year-first days. The check applies only when both
    // ends are given: 2024-06-01 to 2024-05-31 is refused, while an open end cannot clash.
    if (!from.empty() && !to.empty() && from > to)
        throw EngineError(kMsgBadRange);
    // An empty bound turns its condition off through the ?2 = '' or ?3 = '' test, so the SQL stays
    // the same for open ranges. Both ends are inclusive, and the cut to ten characters keeps a
    // time of day from pushing the last day out.
    Query q(ctx, LearnersSql(ctx, group, ", kl.DATA2 AS DATA2", "",
                             "kl.STATUS = ?1 AND (?2 = '' OR substr(kl.DATA2, 1, 10) >= ?2) AND "
                             "(?3 = '' OR substr(kl.DATA2, 1, 10) <= ?3)"));
    q.bind(1, kStatusGraduate).bind(2, from).bind(3, to);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text("NAZWISKO"), q.text("IMIE"), CategoryPathText(ctx, q.integer("ID_KATEGORIA")),
                        DayText(q.text("DATA2"), dayFirst)});
    std::string scope = ScopeText(ctx, group);
    // The range is named only when at least one end was given; an open end is shown as "...".
    if (!from.empty() || !to.empty())
        scope += ", od " + (from.empty() ? std::string("...") : DayText(from, dayFirst)) + " do " +
                 (to.empty() ? std::string("...") : DayText(to, dayFirst));
    return ReportPage("Absolwenci", scope, {{"Nazwisko"}, {"Imię"}, {"Grupa"}, {"Data"}}, rows,
                      "Brak absolwentów");
}

// RAPORT TYP="ZAWODY" ID_GRUPA: active learners by their profession, with
// the number of learners of each.
Answer RaportZawody(Context& ctx, const Request& req)
{
    RequireAnyRight(ctx, {kRightGroupProfessions, kRightSubgroupsProfessions});
    const std::int64_t group = req.attrInt("ID_GRUPA");
    // The outer SELECT sorts again because LearnersSql orders by name only, and the grouping below
    // needs equal professions side by side. The term t.ZAWOD = '' is false, and so sorts first,
    // for named professions, which puts learners without one last. With d.ZAWOD <> 0 in the join
    // and not in WHERE, those learners stay in the result.
    Query q(ctx,
            "SELECT * FROM (" +
                LearnersSql(ctx, group, ", coalesce(p.WARTOSC_TEKST, '') AS ZAWOD, kl.ID_KLIENT AS ID_KLIENT",
                            "LEFT JOIN DANE_DOD d ON d.ID_KLIENT = kl.ID_KLIENT "
                            "LEFT JOIN PARAMETR p ON p.ID_PARAMETR = d.ZAWOD AND d.ZAWOD <> 0",
                            "kl.STATUS = ?1") +
                ") t ORDER BY t.ZAWOD = '', t.ZAWOD COLLATE PL, t.NAZWISKO COLLATE PL, t.IMIE COLLATE PL, "
                "t.ID_KLIENT");
    q.bind(1, kStatusActive);
    std::vector<Row> rows;
    std::string body;
    std::string current;
    bool first = true;
    const std::vector<Column> columns{{"Nazwisko"}, {"Imię"}, {"Grupa"}};
    // Writes the collected rows under the profession in current, with their count, and empties the
    // list for the next one. It does nothing before the first row, when there is no group to
    // close.
    const auto flush = [&]
    {
        if (first)
            return;
        body += "<h4>" + HtmlEscape(current.empty() ? std::string("Zawód nie określony") : current) + " (" +
                std::to_string(rows.size()) + ")</h4>" + HtmlTable(columns, rows);
        rows.clear();
    };
    while (q.step())
    {
        const std::string profession = q.text("ZAWOD");
        // For the professions Kucharz, Kucharz and none, the first row only sets current, the
        // third writes "Kucharz (2)", and the flush after the loop writes "Zawód nie określony
        // (1)". The test of first is needed because an empty profession equals the initial
        // current.
        if (first || profession != current)
        {
            // Must come before current changes, since the heading is made from it.
            flush();
            current = profession;
            first = false;
        }
        rows.push_back(
            {q.text("NAZWISKO"), q.text("IMIE"), CategoryPathText(ctx, q.integer("ID_KATEGORIA"))});
    }
    // The last group has no following row to close it, so it is written here; after an empty
    // result first is still true and nothing is added.
    flush();
    const std::string title = "Uczniowie według zawodów";
    return Answer::Html(HtmlPage(title, "<p>" + HtmlEscape(ScopeText(ctx, group)) + "</p>" +
                                            (first ? std::string("<p>Brak uczniów</p>") : body)));
}

// The rights given here for each report are the same sets its handler passes to RequireAnyRight;
// change both together.
const Handler kHandlers[] = {
    {"RAPORT", "ZAL_PROGRAMOWE", &RaportZalProgramowe,
     kRead | RightOf(kRightSchoolCurriculumArrears, kRightGroupCurriculumArrears,
                     kRightSubgroupsCurriculumArrears)},
    {"RAPORT", "ABSOLWENCI", &RaportAbsolwenci,
     kRead | RightOf(kRightSchoolGraduates, kRightGroupGraduates, kRightSubgroupsGraduates)},
    {"RAPORT", "ZAWODY", &RaportZawody, kRead | RightOf(kRightGroupProfessions, kRightSubgroupsProfessions)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
