// Attendance of a group read from its daily (KL_LISTA TYP 9) and monthly
// (TYP 10) attendance lists: the periods that have lists of a kind, and the
// report of a period's daily attendance. Percentages are counted in whole
// hundredths, rounded half up.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

namespace szk::engine
{

namespace
{

// Answers two read-only commands about a group's attendance lists and keeps no state between
// requests. One returns the distinct period codes of a list kind with their texts. The other takes
// such a code, reads the daily lists twice, once summed per list and once per person, and builds
// an HTML page from the two row sets. The totals of the whole period are gathered while the first
// set is read. The walk up the group's path affects only the wording of the report, not its
// numbers.
constexpr std::int64_t kDailyList = 9;
constexpr std::int64_t kMonthlyList = 10;
// A period code is one of these bases plus the year in which the school year starts: 102023 and
// 202023 are the two semesters of 2023/2024.
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;

constexpr const char* kMsgBadKind = "Nieznany rodzaj listy frekwencji";
constexpr const char* kMsgNoGroup = "Grupa nie została podana";
constexpr const char* kMsgNoPeriod = "Okres szkolny nie został podany";

std::string PeriodText(std::int64_t code)
{
    if (code <= 0)
        return std::string();
    // The base has to be chosen before it is subtracted: 202023 lies above 200000, so it leaves
    // 2023 and gives "Rok szkolny 2023/2024 semestr wiosenny".
    const bool autumn = code <= kSpringBase;
    const std::int64_t year = code - (autumn ? kAutumnBase : kSpringBase);
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (autumn ? "jesienny" : "wiosenny");
}

std::string Percent(std::int64_t present, std::int64_t persons)
{
    // A list without persons would otherwise divide by zero below.
    if (persons <= 0)
        return "0,00";
    // Adding persons, half of the doubled divisor, before the truncating division rounds half up
    // without floating point. For 2 of 3: (40000 + 3) / 6 = 6667, shown as "66,67".
    const std::int64_t h = (2 * present * 10000 + persons) / (2 * persons);
    // The fraction needs its leading zero: 1 of 99 gives h = 101, which must read "1,01" and not
    // "1,1".
    std::string part = std::to_string(h % 100);
    return std::to_string(h / 100) + "," + (part.size() < 2 ? "0" : "") + part;
}

// Whether the group's learners are pupils: the nearest group on its path
// whose name names a school kind decides (a primary school, a technical or
// a trade school, a youth lyceum); otherwise they are adult learners.
bool PupilsGroup(Context& ctx, std::int64_t group)
{
    Query up(ctx, "SELECT WYZEJ, NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    // The walk ends above the topmost group, at a missing row or after 64 levels, so a loop in the
    // WYZEJ links cannot hang it.
    for (int depth = 0; group > 0 && depth < 64; ++depth)
    {
        // One statement serves all levels, so it is reset before the next id is bound.
        up.statement().reset();
        up.bind(1, group);
        if (!up.step())
            break;
        std::string name = up.text(1);
        // Only ASCII letters are raised; the bytes of Polish letters stay as stored. The fragments
        // searched for below are therefore pure ASCII pieces of words.
        for (char& c : name)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        const auto has = [&name](const char* word) { return name.find(word) != std::string::npos; };
        // The order of the tests matters: a name with both KKZ or KURS and TECHNIK is decided as
        // adult before the technical school test is reached.
        if (has("POLICEALN") || has("KKZ") || has("JEDNOROCZN"))
            return false;
        // A lyceum settles the answer either way, so a plain "LICEUM" returns false without
        // looking at the groups above.
        if (has("LICEUM"))
            return has("ODZIE") || has("PLASTYCZN"); // (M/m)łodzież
        if (has("KURS"))
            return false;
        if (has("BRAN") || has("TECHNIK") || has("PODSTAWOW"))
            return true;
        // Nothing in this name decided, so the parent group is tried next.
        group = up.integer(0);
    }
    return false;
}

// FREKWENCJA TYP_AKCJI="OKRESY" ID_KATEGORIA TYP (9 daily, 10 monthly): the
// school periods in which the group has lists of that kind, oldest first.
Answer Okresy(Context& ctx, const Request& req)
{
    const std::int64_t kind = req.attrInt("TYP");
    // Checked before the query, so an unknown kind is an error and not an empty table.
    if (kind != kDailyList && kind != kMonthlyList)
        throw EngineError(kMsgBadKind);
    Query q(ctx, "SELECT DISTINCT ID_OKRES FROM SZK_KL_LISTA WHERE ID_KATEGORIA = ?1 AND TYP = ?2 "
                 "ORDER BY ID_OKRES");
    q.bind(1, req.attrInt("ID_KATEGORIA")).bind(2, kind);
    TableWriter out({{"ID_OKRES", kTypeInteger}, {"OKRES", kTypeText}});
    while (q.step())
    {
        out.beginRow();
        out.cell(std::to_string(q.integer(0)));
        out.cell(PeriodText(q.integer(0)));
        out.endRow();
    }
    return out.finish();
}

struct PersonTally
{
    std::string surname, name;
    std::int64_t present = 0, days = 0;
};

// FREKWENCJA TYP_AKCJI="RAPORT_GRUPA" ID_KATEGORIA ID_OKRES: the group's
// daily lists of the period, day by day, and each person's attendance.
Answer RaportGrupa(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    const std::int64_t period = req.attrInt("ID_OKRES");
    if (group <= 0)
        throw EngineError(kMsgNoGroup);
    if (period <= 0)
        throw EngineError(kMsgNoPeriod);
    const bool dayFirst = OperatorWritesDayFirst(ctx);

    // The LEFT JOIN keeps a list that has no persons, and count(p.ID_KLIENT) gives it 0. Grouping
    // by the list's id leaves two lists of the same date as two rows.
    Query days(
        ctx, "SELECT l.DATA, count(p.ID_KLIENT), coalesce(sum(CASE WHEN p.STATUS = 1 THEN 1 ELSE 0 END), 0) "
             "FROM SZK_KL_LISTA l LEFT JOIN SZK_KL_LISTA_OSOBA p ON p.ID_KL_LISTA = l.ID_KL_LISTA "
             "WHERE l.ID_KATEGORIA = ?1 AND l.ID_OKRES = ?2 AND l.TYP = ?3 "
             "GROUP BY l.ID_KL_LISTA, l.DATA ORDER BY l.DATA, l.ID_KL_LISTA");
    days.bind(1, group).bind(2, period).bind(3, kDailyList);
    std::vector<Row> dayRows;
    std::int64_t allPersons = 0, allPresent = 0;
    while (days.step())
    {
        ctx.checkStop();
        const std::int64_t persons = days.integer(1), present = days.integer(2);
        // The period's percentage comes from these sums, not from averaging the daily ones: 10 of
        // 10 and 0 of 30 make 25,00, not 50,00.
        allPersons += persons;
        allPresent += present;
        dayRows.push_back({DayText(days.text(0), dayFirst), std::to_string(persons), std::to_string(present),
                           Percent(present, persons)});
    }

    // Here count(*) is the number of lists the person is on, so a late joiner is measured only
    // against those days. Grouping by ID_KLIENT keeps namesakes apart, and the LEFT JOINs keep a
    // person without personal data, under an empty name.
    Query people(
        ctx, "SELECT p.ID_KLIENT, coalesce(o.NAZWISKO, ''), coalesce(o.IMIE, ''), count(*), "
             "sum(CASE WHEN p.STATUS = 1 THEN 1 ELSE 0 END) "
             "FROM SZK_KL_LISTA l JOIN SZK_KL_LISTA_OSOBA p ON p.ID_KL_LISTA = l.ID_KL_LISTA "
             "LEFT JOIN KLIENT kl ON kl.ID_KLIENT = p.ID_KLIENT "
             "LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE "
             "WHERE l.ID_KATEGORIA = ?1 AND l.ID_OKRES = ?2 AND l.TYP = ?3 "
             "GROUP BY p.ID_KLIENT, o.NAZWISKO, o.IMIE "
             "ORDER BY coalesce(o.NAZWISKO, '') COLLATE PL, coalesce(o.IMIE, '') COLLATE PL, p.ID_KLIENT");
    people.bind(1, group).bind(2, period).bind(3, kDailyList);
    std::vector<Row> personRows;
    while (people.step())
    {
        ctx.checkStop();
        const std::int64_t listed = people.integer(3), present = people.integer(4);
        personRows.push_back({people.text(1), people.text(2), std::to_string(listed), std::to_string(present),
                              Percent(present, listed)});
    }

    const std::string title = "Frekwencja grupy";
    std::string body =
        "<p>" + HtmlEscape(CategoryPathText(ctx, group)) + "<br>" + HtmlEscape(PeriodText(period)) + "</p>";
    if (dayRows.empty())
        body += "<p>Brak list frekwencji w okresie</p>";
    else
    {
        // Looked up only when there are tables whose headings need it.
        const bool pupils = PupilsGroup(ctx, group);
        body += "<h4>Dni</h4>" + HtmlTable({{"Data"},
                                            {pupils ? "Ilość uczniów" : "Ilość słuchaczy"},
                                            {"Ilość obecnych"},
                                            {"Frekwencja %"}},
                                           dayRows);
        body += std::string("<h4>") + (pupils ? "Uczniowie" : "Słuchacze") + "</h4>" +
                HtmlTable({{"Nazwisko"}, {"Imię"}, {"Dni na liście"}, {"Obecności"}, {"Frekwencja %"}},
                          personRows);
        body += "<p>Frekwencja w okresie: " + Percent(allPresent, allPersons) + " %</p>";
    }
    return Answer::Html(HtmlPage(title, body));
}

// Shared by both commands, so that choosing a period and reading its report ask for the same
// rights.
constexpr AccessRule kAttendanceReads = RightOf(kRightDailyAttendance, kRightDailyAttendanceHistory,
                                                kRightMonthlyAttendance, kRightMonthlyAttendanceHistory);

const Handler kHandlers[] = {
    {"FREKWENCJA", "OKRESY", &Okresy, kRead | kAttendanceReads},
    {"FREKWENCJA", "RAPORT_GRUPA", &RaportGrupa, kRead | kAttendanceReads},
};

// Defined after the table it is given, as objects of one source file are initialised in the order
// of their definition.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
