// The results sheet of a group (OCENA_LISTA ARKUSZ_WYNIKOW): for each kind
// of result asked for (grades, the credit paper, the oral, written and
// combined exam), per subject the counts of the scale's grades, of passes,
// the average and the count of the not classified, over the semestral grade
// lists of the group and its subgroups in the latest period they have.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "grades/RegisterListWrite.h"

#include <array>
#include <cstdio>
#include <map>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
constexpr std::int64_t kScaleGrade = 1; // TYP_OCENY of the 1-6 scale
constexpr std::int64_t kPassFail = 2;   // "1" passed, "0" not
// Either grade type may hold this value. It lies outside 1 to 6, so it stays out of the scale
// counts, the sum and the average.
constexpr std::int64_t kNotClassified = 101;
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;

// A kind of result: its part kind (PRZEDM_TYP), caption and the five flags
// of the command (shown, then scale counts, passes, average, not classified).
struct ResultKind
{
    // Matched against PRZEDM_TYP of the stored grades; flags[0] decides whether the section
    // appears at all, flags[1] to flags[4] which of its columns do.
    std::int64_t part;
    const char* caption;
    std::array<const char*, 5> flags;
};
// The order here is the order of the sections on the page.
constexpr ResultKind kKinds[] = {
    {1, "Oceny", {"OCENY", "OO", "OZ", "OS", "ONK"}},
    {2, "Praca zaliczeniowa", {"ZALICZENIA", "ZO", "ZZ", "ZS", "ZNK"}},
    {3, "Egzamin ustny", {"EGZAMINY_USTNE", "EUO", "EUZ", "EUS", "EUNK"}},
    {4, "Egzamin pisemny", {"EGZAMINY_PISEMNE", "EPO", "EPZ", "EPS", "EPNK"}},
    {5, "Egzamin łącznie", {"EGZAMINY_LACZNIE", "ELO", "ELZ", "ELS", "ELNK"}},
};

constexpr const char* kMsgNoKind = "Nie zaznaczono żadnego typu wyników nauczania";

// Totals of one subject within one part kind. sum and counted take scale grades only, while passed
// and notClassified also take pass/fail results, so passed can exceed counted.
struct Figures
{
    // Indexed by the grade itself, so element 0 stays unused.
    std::array<std::int64_t, 7> scale{}; // [1..6]
    std::int64_t passed = 0, notClassified = 0, sum = 0, counted = 0;
};

bool Flag(const Request& req, const char* name)
{
    return req.attr(name) == "1";
}

// Opens a statement with the group and everything below it as sub(ID). Its placeholder comes
// first, so the group must be bound as parameter 1. UNION drops ids already found, which ends the
// recursion even if the WYZEJ links form a loop.
std::string SubtreeSql()
{
    return "WITH RECURSIVE sub(ID) AS (SELECT CAST(? AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c "
           "JOIN sub ON c.WYZEJ = sub.ID) ";
}

// Splits a period code into start year and semester: 102023 gives "Rok szkolny 2023/2024 semestr
// jesienny", 202023 the same year with "wiosenny". The 0 used when no list was found gives "brak".
std::string PeriodText(std::int64_t code)
{
    if (code <= kAutumnBase)
        return "brak";
    const std::int64_t year = code % kAutumnBase;
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (code < kSpringBase ? "jesienny" : "wiosenny");
}

// Works in integers to avoid floating-point rounding. A sum of 33 over 8 grades is 4.125: (6600 +
// 8) / 16 = 413, written "4,13". Without scale grades the result is a ready HTML entity, so
// callers must not escape it.
std::string Average(const Figures& f)
{
    if (f.counted == 0)
        return "&nbsp;";
    // Hundredths rounded half up, written with a comma.
    const std::int64_t hundredths = (f.sum * 200 + f.counted) / (2 * f.counted);
    char buf[32];
    // The two-digit padding keeps 405 as "4,05" rather than "4,5".
    std::snprintf(buf, sizeof buf, "%lld,%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return buf;
}
} // namespace SZK_LOCAL

// Gathers every part kind in one pass over the grades, then prints only the sections asked for.
Answer ArkuszWynikow(Context& ctx, const Request& req)
{
    bool any = false;
    for (const SZK_LOCAL::ResultKind& k : SZK_LOCAL::kKinds)
        any = any || SZK_LOCAL::Flag(req, k.flags[0]);
    if (!any)
        throw EngineError(SZK_LOCAL::kMsgNoKind);
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    // The PRZESTRZEN condition refuses ids of KATEGORIA rows that are not groups, such as
    // subjects.
    Query name(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
    name.bind(1, group);
    if (!name.step())
        throw EngineError(kMsgNotFound);
    const std::string groupName = name.text("NAZWA");

    // The aggregate yields a row even when no list matches; coalesce then makes the period 0.
    Query latest(ctx,
                 SZK_LOCAL::SubtreeSql() +
                     "SELECT coalesce(max(ID_OKRES), 0) AS ID_OKRES FROM SZK_KL_LISTA WHERE ID_KATEGORIA "
                     "IN (SELECT ID FROM sub) AND TYP = ? AND STATUS = ?");
    latest.bind(1, group).bind(2, Code(RegisterListKind::SemesterGrades)).bind(3, kListActive);
    const std::int64_t period = latest.step() ? latest.integer("ID_OKRES") : 0;

    // Grades of the persons on those lists, per part kind and subject.
    Query q(ctx,
            SZK_LOCAL::SubtreeSql() +
                "SELECT g.PRZEDM_TYP AS PRZEDM_TYP, g.ID_PRZEDMIOT AS ID_PRZEDMIOT, coalesce(s.NAZWA, '') "
                "AS NAZWA, g.TYP_OCENY AS TYP_OCENY, g.OCENA AS OCENA FROM SZK_KL_LISTA l "
                "JOIN SZK_OCENA_LISTA r ON r.ID_KL_LISTA = l.ID_KL_LISTA "
                "JOIN SZK_OCENA g ON g.ID_OCENA_LISTA = r.ID_OCENA_LISTA "
                "LEFT JOIN KATEGORIA s ON s.ID_KATEGORIA = g.ID_PRZEDMIOT "
                "WHERE l.ID_KATEGORIA IN (SELECT ID FROM sub) AND l.TYP = ? AND l.STATUS = ? "
                "AND l.ID_OKRES = ? AND g.ID_PRZEDMIOT < 100000 "
                "ORDER BY s.NAZWA COLLATE PL, g.ID_PRZEDMIOT");
    // Subject ids from 100000 up are left out because attendance figures are stored there, under
    // the subject's id plus 100000. The left join keeps grades whose subject has no KATEGORIA row,
    // with an empty name.
    q.bind(1, group).bind(2, Code(RegisterListKind::SemesterGrades)).bind(3, kListActive).bind(4, period);
    // Keeps the query's alphabetical order, which the figures map, sorted by id, would lose.
    std::map<std::int64_t, std::vector<std::int64_t>> subjectsOf; // part kind -> subjects in order
    std::map<std::pair<std::int64_t, std::int64_t>, SZK_LOCAL::Figures> figures;
    std::map<std::int64_t, std::string> names;
    while (q.step())
    {
        ctx.checkStop();
        const std::int64_t part = q.integer("PRZEDM_TYP"), subject = q.integer("ID_PRZEDMIOT");
        // The entry is made before the grade is read, so a subject with no usable grade still gets
        // a row of zeros.
        auto [at, added] = figures.try_emplace({part, subject});
        if (added)
            subjectsOf[part].push_back(subject);
        names.emplace(subject, q.text("NAZWA"));
        SZK_LOCAL::Figures& f = at->second;
        const std::int64_t type = q.integer("TYP_OCENY");
        std::int64_t grade = 0;
        if (!ParseStrictInteger(q.text("OCENA"), grade))
            continue;
        // The same number differs by type: a scale 1 is counted and averaged but is no pass, a
        // pass/fail 1 is a pass and never enters the average.
        if (type == SZK_LOCAL::kScaleGrade)
        {
            // The range test also guards the array index; other values, except the not classified
            // code, are ignored.
            if (grade >= 1 && grade <= 6)
            {
                ++f.scale[static_cast<std::size_t>(grade)];
                f.sum += grade;
                ++f.counted;
                if (grade >= 2)
                    ++f.passed;
            }
            else if (grade == SZK_LOCAL::kNotClassified)
                ++f.notClassified;
        }
        else if (type == SZK_LOCAL::kPassFail)
        {
            // A 0, not passed, adds to no column.
            if (grade == 1)
                ++f.passed;
            else if (grade == SZK_LOCAL::kNotClassified)
                ++f.notClassified;
        }
    }

    // The page's heading is the title.
    std::string body =
        "<p>" + HtmlEscape(groupName) + "<br>" + HtmlEscape(SZK_LOCAL::PeriodText(period)) + "</p>";
    for (const SZK_LOCAL::ResultKind& k : SZK_LOCAL::kKinds)
    {
        if (!SZK_LOCAL::Flag(req, k.flags[0]))
            continue;
        const bool counts = SZK_LOCAL::Flag(req, k.flags[1]), passes = SZK_LOCAL::Flag(req, k.flags[2]),
                   average = SZK_LOCAL::Flag(req, k.flags[3]), nk = SZK_LOCAL::Flag(req, k.flags[4]);
        body += "<h4>" + HtmlEscape(k.caption) + "</h4>";
        // For a part kind without grades the lookup inserts an empty list, which leads to the
        // "Brak wyników" text.
        const std::vector<std::int64_t>& subjects = subjectsOf[k.part];
        if (subjects.empty())
        {
            body += "<p>Brak wyników</p>";
            continue;
        }
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr><th>Przedmiot</th>";
        // Header cells and the row cells below must follow the same flags in the same order, or
        // columns shift.
        if (counts)
            for (int g = 6; g >= 1; --g)
                body += "<th>" + std::to_string(g) + "</th>";
        if (passes)
            body += "<th>Zaliczenia</th>";
        if (average)
            body += "<th>Średnia</th>";
        if (nk)
            body += "<th>Nieklasyfikowani</th>";
        body += "</tr>\r\n";
        for (std::int64_t subject : subjects)
        {
            const SZK_LOCAL::Figures& f = figures[{k.part, subject}];
            body += "<tr><td>" + HtmlEscape(names[subject]) + "</td>";
            // The unsigned counter stops at 0 and so never wraps.
            if (counts)
                for (std::size_t g = 6; g >= 1; --g)
                    body += "<td align=\"right\">" + std::to_string(f.scale[g]) + "</td>";
            if (passes)
                body += "<td align=\"right\">" + std::to_string(f.passed) + "</td>";
            if (average)
                body += "<td align=\"right\">" + SZK_LOCAL::Average(f) + "</td>";
            if (nk)
                body += "<td align=\"right\">" + std::to_string(f.notClassified) + "</td>";
            body += "</tr>\r\n";
        }
        body += "</table>";
    }
    return Answer::Html(HtmlPage("Arkusz wyników", body));
}

// Must stay above kRegistrar, which is built from it during start-up in order of definition.
const Handler kHandlers[] = {
    {"OCENA_LISTA", "ARKUSZ_WYNIKOW", &ArkuszWynikow,
     kRead | RightOf(kRightGroupResultsSheet, kRightSubgroupsResultsSheet)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
