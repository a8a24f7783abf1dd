// Tuition statements of the school (TYP ending in _OG) and of a group's
// tree: RAPORT TYP="PLATNOSCI" (what is owed, paid and left of the school
// year), "PLATNOSCI_OKRES" (due and paid between two days), "PLATNOSCI_MIESIACE"
// (payments by month of the school year) and "PLATNOSCI_PLAN" (instalments by
// month). Common attributes: ROK_SZKOLNY ("": the working year), ZAKRES (1
// still learning, 0 all, 100 finished) and, for a group, ID_GRUPA.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "finance/PaymentBooking.h"
#include "school/WorkingSchoolYear.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
// The group walk starts at level 0 and joins children while LVL is below this, so groups down to
// level 64 are reached. The walk uses UNION ALL, which drops no duplicates, so a loop in the WYZEJ
// links would otherwise never end.
constexpr int kMaxGroupDepth = 64;
constexpr std::int64_t kInstalment = 1; // TERMINARZ.TYP_TERMINARZA of a payment schedule
// Any other TRYB, including the default 2, selects the operation day.
constexpr std::int64_t kByEntryDay = 1; // TRYB: by the day the payment was entered

// The two status lists share no entry. A learner whose status is in neither shows up only under
// ZAKRES 0.
constexpr std::int64_t kLearningStatuses[] = {Code(LearnerStatus::Active), Code(LearnerStatus::Transitional),
                                              Code(LearnerStatus::Leave)};
constexpr std::int64_t kFinishedStatuses[] = {Code(LearnerStatus::StruckOff), Code(LearnerStatus::Expelled),
                                              Code(LearnerStatus::Resigned), Code(LearnerStatus::Graduate),
                                              Code(LearnerStatus::Finished)};

// The order must follow the index MonthOfYear returns: 0 is IX, 4 is I, 11 is VIII. ByMonths turns
// these into column headings in the same order.
constexpr const char* kMonthNames[] = {"IX",  "X",  "XI", "XII", "I",   "II",
                                       "III", "IV", "V",  "VI",  "VII", "VIII"};

// Builds the inside of an SQL IN list, so 1 and 2 become "1, 2". The text is pasted into the
// query, which suits the compiled-in constants passed here and not request values.
std::string StatusList(std::span<const std::int64_t> statuses)
{
    std::string list;
    for (std::int64_t s : statuses)
        list += (list.empty() ? "" : ", ") + std::to_string(s);
    return list;
}

// What every statement asks: the school year's start, the scope and the group.
struct Scope
{
    // Four digits once ReadScope has returned; the calendar year in which the school year starts.
    std::string year;
    // An SQL condition on kl that ReadLearners pastes into its WHERE. The default holds for every
    // row, which is what ZAKRES 0 needs.
    std::string statuses = "1 = 1";
    // 0 stands for the whole school, both in the query and in the heading.
    std::int64_t group = 0;
};

// Turns the common attributes into a checked Scope or throws EngineError, so the statements can
// use its fields without testing them again.
Scope ReadScope(Context& ctx, const Request& req, bool wholeSchool)
{
    Scope s;
    s.year = req.attr("ROK_SZKOLNY");
    // Trimming comes before the empty test, so a year made only of spaces also falls back to the
    // working year. Leading spaces stay and fail the digit check.
    while (!s.year.empty() && s.year.back() == ' ')
        s.year.pop_back();
    if (s.year.empty())
        s.year = WorkingStartYear(ctx);
    // This also covers the working year. TextToInt and the match against UWAGA later rely on
    // exactly four digits.
    if (s.year.size() != 4 || s.year.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError("Niepoprawny rok szkolny");
    const std::int64_t scope = req.attrInt("ZAKRES", 1);
    if (scope == 1)
        s.statuses = "kl.STATUS IN (" + StatusList(kLearningStatuses) + ")";
    else if (scope == 100)
        s.statuses = "kl.STATUS IN (" + StatusList(kFinishedStatuses) + ")";
    else if (scope != 0)
        throw EngineError("Niepoprawny zakres raportu");
    // A school statement ignores ID_GRUPA. A group statement must refuse 0 and below, because
    // group 0 would pass the filter in ReadLearners for every learner and show the whole school
    // under a group's right.
    s.group = wholeSchool ? 0 : req.attrInt("ID_GRUPA");
    if (!wholeSchool && s.group <= 0)
        throw EngineError("Nie wybrano grupy");
    return s;
}

// A learner of the scope with the ids of the year's account states.
struct Learner
{
    std::string surname, name, group;
    // Holds at least one id, since a learner is only created from a row that carries a state.
    std::vector<std::int64_t> states;
};

// Returns the learners of the scope sorted by surname and name in Polish order, each with the
// account states to add up. STAN is joined with an inner join, so a learner with no matching state
// is left out altogether.
std::vector<Learner> ReadLearners(Context& ctx, const Scope& s)
{
    // The recursive part collects the chosen group and the groups below it; with ?1 = 0 that
    // filter is bypassed. For the year 2024 the states marked 2024, 2024_1 and 2024_2 are matched,
    // so one learner can give several rows.
    Query q(ctx,
            "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
            "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID WHERE "
            "sub.LVL < " +
                std::to_string(kMaxGroupDepth) +
                ") SELECT kl.ID_KLIENT AS ID_KLIENT, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                "coalesce(o.IMIE, '') AS IMIE, coalesce(g.NAZWA, '') AS GRUPA, s.ID_STAN AS ID_STAN "
                "FROM KLIENT kl LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE "
                "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = kl.ID_KATEGORIA "
                "JOIN RACHUNEK r ON r.ID_RACHUNEK = kl.ID_RACHUNEK "
                "JOIN STAN s ON s.RACHUNEK = r.RACHUNEK AND s.STATUS = 1 WHERE kl.TYP IN (" +
                KindSqlList(kLearnerKinds) +
                ") AND (?1 = 0 OR kl.ID_KATEGORIA IN (SELECT ID FROM sub)) AND (s.UWAGA = '' OR s.UWAGA = ?2 "
                "OR s.UWAGA = ?2 || '_1' OR s.UWAGA = ?2 || '_2') AND " +
                s.statuses + " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, kl.ID_KLIENT, s.ID_STAN");
    q.bind(1, s.group).bind(2, s.year);
    std::vector<Learner> learners;
    std::int64_t last = 0;
    while (q.step())
    {
        const std::int64_t client = q.integer("ID_KLIENT");
        // ORDER BY keeps the rows of one client together, so comparing with the previous id is
        // enough to group them. Rows (5, 11), (5, 12), (8, 20) give two learners with states 11,
        // 12 and 20. The id also keeps namesakes apart.
        if (learners.empty() || client != last)
            learners.push_back({q.text("NAZWISKO"), q.text("IMIE"), q.text("GRUPA"), {}});
        last = client;
        learners.back().states.push_back(q.integer("ID_STAN"));
    }
    return learners;
}

std::string Heading(Context& ctx, const char* title, const Scope& s)
{
    // The year 2024 is shown as 2024/2025.
    const std::int64_t start = TextToInt(s.year);
    return "<p>" + HtmlEscape(s.group == 0 ? std::string("Cała szkoła") : CategoryPathText(ctx, s.group)) +
           ", rok szkolny " + std::to_string(start) + "/" + std::to_string(start + 1) + "</p>";
}

// Puts the finished page together for each statement. The body must already be HTML, and each row
// needs as many cells as there are columns. The caller's rows are changed: the totals are appended
// to them.
Answer Page(const char* title, std::string body, const std::vector<Column>& columns, std::vector<Row>& rows,
            const Row& totals)
{
    if (rows.empty())
        body += "<p>Brak osób</p>";
    else
    {
        // Added only after the empty test, as a totals row would make an empty statement look
        // filled.
        rows.push_back(totals);
        body += HtmlTable(columns, rows);
    }
    return Answer::Html(HtmlPage(title, body));
}

// Payments (cash and transfer, not cancelled) of a state, with their day.
std::string PaymentsSql(const std::string& day)
{
    // The day is an SQL expression, not a value. Naming it DZIEN lets the outer query filter on it
    // whichever expression was given. Parameters ?1 to ?3 are taken here, so a caller's own start
    // at ?4.
    return "SELECT " + day +
           " AS DZIEN, TYP, KWOTA FROM OPERACJA WHERE ID_STAN = ?1 AND TYP IN (?2, ?3) AND "
           "STORNO = 0";
}

// "Czesne": owed, paid, left and due by today of the school year.
Answer Tuition(Context& ctx, const Request& req, bool wholeSchool)
{
    const Scope s = ReadScope(ctx, req, wholeSchool);
    // Read once, so that all learners are measured against the same day even if the report runs
    // past midnight.
    const std::string today = TodayText();
    std::vector<Row> rows;
    std::array<Grosze, 4> total{};
    for (const Learner& l : ReadLearners(ctx, s))
    {
        // The slots follow the last four column headings: owed, paid, left, in arrears. Changing
        // the order here means changing it there too.
        std::array<Grosze, 4> sum{};
        for (std::int64_t state : l.states)
        {
            const StateFigures f = ReadStateFigures(ctx, state, today);
            sum[0] += f.owed;
            sum[1] += f.settled;
            sum[2] += f.remaining();
            sum[3] += f.arrears;
        }
        // The number comes from the rows already written, so it starts at 1 and has no gaps.
        Row row{std::to_string(rows.size() + 1), l.surname, l.name, l.group};
        for (std::size_t k = 0; k < sum.size(); ++k)
        {
            row.push_back(MoneyForReader(sum[k]));
            total[k] += sum[k];
        }
        rows.push_back(row);
    }
    // Four label cells stand in for number, surname, name and group, so the sums land under their
    // columns.
    Row totals{"", "Razem", "", ""};
    for (Grosze t : total)
        totals.push_back(MoneyForReader(t));
    return Page("Czesne", Heading(ctx, "Czesne", s),
                {{"L.p."},
                 {"Nazwisko"},
                 {"Imię"},
                 {"Grupa"},
                 {"Należność"},
                 {"Wpłacono"},
                 {"Pozostało"},
                 {"Zaległość"}},
                rows, totals);
}

// Gives the day as ISO text or throws, quoting what was typed. The period check and the SQL
// comparisons depend on that form.
std::string RequireReportDay(const Request& req, const char* attr)
{
    const std::string text = req.attr(attr);
    std::optional<std::string> day = DayToIso(text);
    if (!day)
        throw EngineError("Niepoprawna data: " + text);
    return *day;
}

// "Czesne za okres": the instalments due and the payments between DATA_OD
// and DATA_DO (TRYB 1: by the day the payment was entered, otherwise by its
// operation day); the learners with either.
Answer TuitionForPeriod(Context& ctx, const Request& req, bool wholeSchool)
{
    const Scope s = ReadScope(ctx, req, wholeSchool);
    const std::string from = RequireReportDay(req, "DATA_OD");
    const std::string to = RequireReportDay(req, "DATA_DO");
    // ISO days sort as text in calendar order, so a plain string comparison works. Equal days pass
    // and give a one-day period.
    if (from > to)
        throw EngineError("Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    const bool byEntry = req.attrInt("TRYB", 2) == kByEntryDay;
    // Both queries are prepared once and run again for each state. BETWEEN includes the first and
    // the last day.
    Query due(ctx,
              "SELECT coalesce(sum(KWOTA), 0) FROM TERMINARZ WHERE ID_STAN = ?1 AND TYP_TERMINARZA = ?2 AND "
              "TERMIN BETWEEN ?3 AND ?4");
    // Cutting the entry time to its first ten characters leaves the day alone. With the time kept,
    // an entry made during the last day would compare greater than that day and drop out.
    Query paid(ctx, "SELECT TYP, KWOTA FROM (" + PaymentsSql(byEntry ? "substr(CZAS_WPISU, 1, 10)" : "DATA") +
                        ") p WHERE DZIEN BETWEEN ?4 AND ?5");
    std::vector<Row> rows;
    std::array<Grosze, 4> total{};
    for (const Learner& l : ReadLearners(ctx, s))
    {
        std::array<Grosze, 4> sum{};
        for (std::int64_t state : l.states)
        {
            due.bind(1, state).bind(2, kInstalment).bind(3, from).bind(4, to);
            // A sum without GROUP BY yields one row even when nothing matches, and coalesce turns
            // its null into 0.
            if (due.step())
                sum[0] += due.integer(0);
            // The statement has to be reset before the next state is bound to it.
            due.statement().reset();
            paid.bind(1, state).bind(2, kOpCashPayment).bind(3, kOpTransferPayment).bind(4, from).bind(5, to);
            // The query lets through only the two payment types, so whatever is not cash is a
            // transfer.
            while (paid.step())
                sum[paid.text(0) == kOpCashPayment ? 1 : 2] += paid.integer(1);
            paid.statement().reset();
        }
        sum[3] = sum[1] + sum[2];
        // Skipped before the row is numbered, so the numbering stays unbroken. The test looks at
        // the sums, not at the number of entries.
        if (sum[0] == 0 && sum[3] == 0)
            continue;
        Row row{std::to_string(rows.size() + 1), l.surname, l.name, l.group};
        for (std::size_t k = 0; k < sum.size(); ++k)
        {
            row.push_back(MoneyForReader(sum[k]));
            total[k] += sum[k];
        }
        rows.push_back(row);
    }
    Row totals{"", "Razem", "", ""};
    for (Grosze t : total)
        totals.push_back(MoneyForReader(t));
    // Only the display follows the operator's day order; the queries above used the ISO days.
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string body = Heading(ctx, "Czesne za okres", s) + "<p>Od " + DayText(from, dayFirst) + " do " +
                       DayText(to, dayFirst) +
                       (byEntry ? ", wpłaty według daty wprowadzenia" : ", wpłaty według daty operacji") +
                       "</p>";
    return Page("Czesne za okres", body,
                {{"L.p."},
                 {"Nazwisko"},
                 {"Imię"},
                 {"Grupa"},
                 {"Należne w okresie"},
                 {"Wpłaty gotówkowe"},
                 {"Wpłaty przelewem"},
                 {"Wpłacono razem"}},
                rows, totals);
}

// The month of the school year (0 = September) of an ISO day, -1 outside.
int MonthOfYear(const std::string& day, std::int64_t startYear)
{
    // The year and month need the first seven characters, as in 2024-09. Shorter text counts as
    // outside the year.
    if (day.size() < 7)
        return -1;
    const std::int64_t year = TextToInt(day.substr(0, 4));
    const std::int64_t month = TextToInt(day.substr(5, 2));
    // With start year 2024, 2024-09 gives 0 and 2024-12 gives 3.
    if (year == startYear && month >= 9 && month <= 12)
        return static_cast<int>(month - 9);
    // With start year 2024, 2025-01 gives 4 and 2025-08 gives 11. Both 2024-08 and 2025-09 fall
    // through to -1.
    if (year == startYear + 1 && month >= 1 && month <= 8)
        return static_cast<int>(month + 3);
    return -1;
}

// "Wpłaty czesnego" (payments by their operation day) and "Plan wpłat
// czesnego" (instalments by their day), month by month of the school year;
// what falls outside its months is shown apart and counted in the total.
Answer ByMonths(Context& ctx, const Request& req, bool wholeSchool, bool plan)
{
    const Scope s = ReadScope(ctx, req, wholeSchool);
    const std::int64_t start = TextToInt(s.year);
    // Both queries return the day first and the amount second, so one loop reads either. They
    // differ only in the parameters bound below.
    Query q(ctx, plan ? std::string(
                            "SELECT TERMIN, KWOTA FROM TERMINARZ WHERE ID_STAN = ?1 AND TYP_TERMINARZA = ?2")
                      : "SELECT DZIEN, KWOTA FROM (" + PaymentsSql("DATA") + ") p");
    std::vector<Row> rows;
    // Slots 0 to 11 are the months from September, 12 is what falls outside them and 13 is the
    // total.
    std::array<Grosze, 14> total{};
    for (const Learner& l : ReadLearners(ctx, s))
    {
        std::array<Grosze, 14> sum{};
        for (std::int64_t state : l.states)
        {
            if (plan)
                q.bind(1, state).bind(2, kInstalment);
            else
                q.bind(1, state).bind(2, kOpCashPayment).bind(3, kOpTransferPayment);
            while (q.step())
            {
                const int m = MonthOfYear(q.text(0), start);
                // Each amount is added twice, to its month or slot 12 and to slot 13, so the last
                // column equals the thirteen before it.
                sum[m >= 0 ? m : 12] += q.integer(1);
                sum[13] += q.integer(1);
            }
            q.statement().reset();
        }
        // Learners with no amounts keep their row of zeros here, unlike in the statement for a
        // period.
        Row row{std::to_string(rows.size() + 1), l.surname, l.name, l.group};
        for (std::size_t k = 0; k < sum.size(); ++k)
        {
            row.push_back(MoneyForReader(sum[k]));
            total[k] += sum[k];
        }
        rows.push_back(row);
    }
    Row totals{"", "Razem", "", ""};
    for (Grosze t : total)
        totals.push_back(MoneyForReader(t));
    // Four label columns, twelve months and two closing ones make 18, matching the 4 + 14 cells of
    // a row.
    std::vector<Column> columns{{"L.p."}, {"Nazwisko"}, {"Imię"}, {"Grupa"}};
    for (const char* month : kMonthNames)
        columns.push_back({month});
    columns.push_back({"Poza rokiem"});
    columns.push_back({"Razem"});
    const char* title = plan ? "Plan wpłat czesnego" : "Wpłaty czesnego";
    return Page(title, Heading(ctx, title, s), columns, rows, totals);
}

// The handler table takes functions of context and request only, so these wrappers fix the flags
// that tell the statements apart.
Answer PlatnosciOg(Context& ctx, const Request& req)
{
    return Tuition(ctx, req, true);
}
Answer Platnosci(Context& ctx, const Request& req)
{
    return Tuition(ctx, req, false);
}
Answer PlatnosciOkresOg(Context& ctx, const Request& req)
{
    return TuitionForPeriod(ctx, req, true);
}
Answer PlatnosciOkres(Context& ctx, const Request& req)
{
    return TuitionForPeriod(ctx, req, false);
}
// The first flag is the whole school, the second the plan; swapping them would still compile.
Answer PlatnosciMiesiaceOg(Context& ctx, const Request& req)
{
    return ByMonths(ctx, req, true, false);
}
Answer PlatnosciMiesiace(Context& ctx, const Request& req)
{
    return ByMonths(ctx, req, false, false);
}
Answer PlatnosciPlanOg(Context& ctx, const Request& req)
{
    return ByMonths(ctx, req, true, true);
}
Answer PlatnosciPlan(Context& ctx, const Request& req)
{
    return ByMonths(ctx, req, false, true);
}

// Each statement is read by its items: the school's one, or those of the
// four group branches.
constexpr AccessRule Groups(const std::int64_t (&items)[4])
{
    // The items are passed on in array order, and the array type makes a list of any other length
    // fail to compile.
    return RightOf(items[0], items[1], items[2], items[3]);
}

// Ties each TYP to its function and the right it needs. School statements and group statements
// have separate rights, so the _OG names must stay paired with the whole-school wrappers.
const Handler kHandlers[] = {
    {"RAPORT", "PLATNOSCI_OG", &PlatnosciOg, kRead | RightOf(kRightSchoolTuition)},
    {"RAPORT", "PLATNOSCI_OKRES_OG", &PlatnosciOkresOg, kRead | RightOf(kRightSchoolTuitionForPeriod)},
    {"RAPORT", "PLATNOSCI_MIESIACE_OG", &PlatnosciMiesiaceOg, kRead | RightOf(kRightSchoolTuitionPayments)},
    {"RAPORT", "PLATNOSCI_PLAN_OG", &PlatnosciPlanOg, kRead | RightOf(kRightSchoolTuitionPlan)},
    {"RAPORT", "PLATNOSCI", &Platnosci, kRead | Groups(kRightsGroupTuition)},
    {"RAPORT", "PLATNOSCI_OKRES", &PlatnosciOkres, kRead | Groups(kRightsGroupTuitionForPeriod)},
    {"RAPORT", "PLATNOSCI_MIESIACE", &PlatnosciMiesiace, kRead | Groups(kRightsGroupTuitionPayments)},
    {"RAPORT", "PLATNOSCI_PLAN", &PlatnosciPlan, kRead | Groups(kRightsGroupTuitionPlan)},
};

// Must stay below kHandlers: objects in one source file are initialised in the order they are
// defined.
const Registrar kRegistrar(kHandlers);
} // namespace SZK_LOCAL
} // namespace
} // namespace szk::engine
