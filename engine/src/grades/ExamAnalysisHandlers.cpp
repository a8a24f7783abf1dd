// Statistics of a group's exam result lists (OCENA_LISTA ANALIZA_MATUR and
// ANALIZA_EGZ_ZAWODOWYCH): over the active matura, resp. vocational-exam,
// lists of the group and its subgroups in the latest period they have, the
// persons not struck off, their results per part of the exam and per
// subject. A matura part is passed from 30 per cent, a vocational exam from
// the grade 2.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "grades/GroupReportSupport.h"
#include "grades/RegisterListWrite.h"
#include "grades/SubjectListWrite.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <map>
#include <set>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Compared with the STATUS of the person's row, not of the list. Both queries in ReadPersons bind
// it, so a struck-off person is missing from the counts and the averages alike.
constexpr std::int64_t kStruckOff = 2;
constexpr const char* kYes = "1";

// Result codes of the matura list (ID_PRZEDMIOT of its grades).
constexpr std::int64_t kMaturaRegistered = 1;
// The grade text under this code holds the id of a chosen element, not a result, and so does the
// one of the chosen subject below. ByChoice pairs each with the written result it belongs to.
constexpr std::int64_t kMaturaLanguage = 35;
constexpr std::int64_t kMaturaChosenSubject = 25;
constexpr std::int64_t kMaturaChosenWritten = 26;
constexpr std::int64_t kMaturaForeignWritten = 11;
constexpr std::int64_t kMaturaPassHundredths = 3000;

// A part of the matura: its code, caption, whether it is stored in whole
// per cent (else hundredths) and whether every pupil must pass it.
struct MaturaPart
{
    std::int64_t code;
    const char* caption;
    // True: a stored 45 means 45 per cent and AnalizaMatur multiplies it by 100. False: 45 per
    // cent is stored as 4500. A wrong flag puts the part's figures out by a factor of a hundred.
    bool whole;
    bool compulsory;
};
constexpr MaturaPart kMaturaParts[] = {
    {2, "Język polski - ustny", true, true},   {3, "Język polski - pisemny", false, true},
    {10, "Język obcy - ustny", true, true},    {11, "Język obcy - pisemny", false, true},
    {18, "Matematyka - pisemny", false, true}, {26, "Przedmiot wybrany - pisemny", false, false},
};

// Result codes of the vocational list.
constexpr std::int64_t kVocRegistered = 45;
constexpr std::int64_t kVocWritten = 41;
constexpr std::int64_t kVocPractical = 42;
// A semester grade's code is 10 * semester + column, semesters from 0 and columns from 1, so four
// semesters of ten columns fill 1 to 40 and stop just short of the written exam's 41. An eleventh
// column would read as the first one of the next semester.
constexpr std::int64_t kVocSubjectColumns = 10;
constexpr int kVocSemesters = 4;

// Per-cent figures of one part, in hundredths.
struct PercentFigures
{
    std::int64_t taken = 0, passed = 0, sum = 0;
    // low starts at the largest number so that the first add replaces it. Until then it is no
    // result, which is why PercentRow tests taken before it shows either limit.
    std::int64_t low = std::numeric_limits<std::int64_t>::max(), high = 0;

    void add(std::int64_t hundredths)
    {
        ++taken;
        sum += hundredths;
        low = std::min(low, hundredths);
        high = std::max(high, hundredths);
        if (hundredths >= kMaturaPassHundredths)
            ++passed;
    }
};

// Figures of a part graded on the 1-6 scale.
struct ScaleFigures
{
    // Slot 0 is there so that a grade can be its own index. The caller has to check for 1 to 6
    // before add, which does not test the range itself.
    std::array<std::int64_t, 7> counts{};
    std::int64_t taken = 0, passed = 0, sum = 0;

    void add(std::int64_t grade)
    {
        ++counts[static_cast<std::size_t>(grade)];
        ++taken;
        sum += grade;
        if (grade >= 2)
            ++passed;
    }
};

// The grades of one person: code -> stored text.
using PersonResults = std::map<std::int64_t, std::string>;
struct ListPerson
{
    // ID_KL_LISTA of the list the row belongs to. The vocational statistics need it because what a
    // semester grade's code means depends on the subjects of that list.
    std::int64_t list = 0;
    PersonResults results;
};

std::string Hundredths(std::int64_t value)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld,%02lld", static_cast<long long>(value / 100),
                  static_cast<long long>(value % 100));
    return buf;
}

// For 3 of 4, AverageText gets 300 over 4, that is 75. With nobody to divide by, the cell is a
// blank without a per cent sign.
std::string Share(std::int64_t part, std::int64_t whole)
{
    return whole == 0 ? "&nbsp;" : AverageText(part * 100, whole) + "%";
}

std::string Cell(const std::string& text)
{
    return "<td align=\"right\">" + text + "</td>";
}

const char* kTableHead = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";

// The persons (not struck off) of the active lists of the kind in the
// group's subtree in the latest period, with their results, keyed by
// their grade-list row.
std::map<std::int64_t, ListPerson> ReadPersons(Context& ctx, std::int64_t group, std::int64_t kind,
                                               std::int64_t period)
{
    // The first query makes an entry per person, so one without any grade still counts as being on
    // the lists; the second adds the grades. The key is the row, so a client with rows on two
    // lists counts twice.
    std::map<std::int64_t, ListPerson> persons;
    Query rows(
        ctx,
        GroupSubtreeSql() +
            "SELECT r.ID_OCENA_LISTA AS ID_OCENA_LISTA, l.ID_KL_LISTA AS ID_KL_LISTA FROM SZK_KL_LISTA l "
            "JOIN SZK_OCENA_LISTA r ON r.ID_KL_LISTA = l.ID_KL_LISTA "
            "WHERE l.ID_KATEGORIA IN (SELECT ID FROM sub) AND l.TYP = ? AND l.STATUS = ? "
            "AND l.ID_OKRES = ? AND r.STATUS <> ?");
    // The subtree SQL stands in front, so its group is parameter 1 and the marks in the text after
    // it run from 2 to 5.
    rows.bind(1, group).bind(2, kind).bind(3, kListActive).bind(4, period).bind(5, kStruckOff);
    while (rows.step())
        persons[rows.integer("ID_OCENA_LISTA")].list = rows.integer("ID_KL_LISTA");

    // The joins and conditions repeat those of the first query and have to change together with
    // them, or persons would be left without their results.
    Query grades(ctx,
                 GroupSubtreeSql() +
                     "SELECT g.ID_OCENA_LISTA AS ID_OCENA_LISTA, g.ID_PRZEDMIOT AS ID_PRZEDMIOT, g.OCENA AS "
                     "OCENA FROM SZK_KL_LISTA l JOIN SZK_OCENA_LISTA r ON r.ID_KL_LISTA = l.ID_KL_LISTA "
                     "JOIN SZK_OCENA g ON g.ID_OCENA_LISTA = r.ID_OCENA_LISTA "
                     "WHERE l.ID_KATEGORIA IN (SELECT ID FROM sub) AND l.TYP = ? AND l.STATUS = ? "
                     "AND l.ID_OKRES = ? AND r.STATUS <> ?");
    grades.bind(1, group).bind(2, kind).bind(3, kListActive).bind(4, period).bind(5, kStruckOff);
    while (grades.step())
    {
        ctx.checkStop();
        // find is used instead of operator[] so that a grade cannot create a person the first
        // query did not return. Of two grades under one code, the one read last stays.
        auto at = persons.find(grades.integer("ID_OCENA_LISTA"));
        if (at != persons.end())
            at->second.results[grades.integer("ID_PRZEDMIOT")] = grades.text("OCENA");
    }
    return persons;
}

// The stored number of a result; false when it is empty or no number.
bool Number(const PersonResults& results, std::int64_t code, std::int64_t& value)
{
    const auto at = results.find(code);
    return at != results.end() && ParseStrictInteger(at->second, value);
}

std::string SubjectName(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    // An id with no KATEGORIA row, say 57, shows as "(57)", so its figures keep a row of their own
    // instead of vanishing.
    return q.step() ? q.text("NAZWA") : "(" + std::to_string(id) + ")";
}

std::string Heading(const char* title, const std::string& groupName, std::int64_t period, std::size_t persons,
                    std::size_t registered)
{
    return "<p>" + HtmlEscape(groupName) + "<br>" + HtmlEscape(SchoolPeriodText(period)) +
           "</p><p>Osób na listach: " + std::to_string(persons) +
           "<br>Zgłoszonych do egzaminu: " + std::to_string(registered) + "</p>";
}

std::string PercentRow(const std::string& caption, const PercentFigures& f)
{
    // The sum is in hundredths while the column shows per cent, hence the third argument: results
    // of 3000 and 6150 make 9150 over 2, which is 45.75 per cent.
    std::string row = "<tr><td>" + HtmlEscape(caption) + "</td>" + Cell(std::to_string(f.taken)) +
                      Cell(std::to_string(f.passed)) + Cell(Share(f.passed, f.taken)) +
                      Cell(AverageText(f.sum, f.taken, 100));
    row +=
        f.taken == 0 ? Cell("&nbsp;") + Cell("&nbsp;") : Cell(Hundredths(f.low)) + Cell(Hundredths(f.high));
    return row + "</tr>\r\n";
}

const char* kPercentHead = "<tr><th>Część egzaminu</th><th>Przystąpiło</th><th>Zdało</th><th>Zdawalność</th>"
                           "<th>Średni wynik (%)</th><th>Najniższy (%)</th><th>Najwyższy (%)</th></tr>\r\n";

// Results of a per-cent part per element chosen in another column
// (language, subject), by the element's name.
std::string ByChoice(Context& ctx, const std::map<std::int64_t, ListPerson>& persons, std::int64_t choiceCode,
                     std::int64_t resultCode, const char* title, const char* column)
{
    // A person counts here when both codes hold a number, so these tables can add up to less than
    // the part's row in the main table. The result is added unscaled: resultCode has to be a part
    // stored in hundredths, as 11 and 26 are.
    std::map<std::int64_t, PercentFigures> byChoice;
    for (const auto& [row, person] : persons)
    {
        std::int64_t choice = 0, value = 0;
        if (Number(person.results, choiceCode, choice) && choice > 0 &&
            Number(person.results, resultCode, value))
            byChoice[choice].add(value);
    }
    std::string body = std::string("<h4>") + title + "</h4>";
    if (byChoice.empty())
        return body + "<p>Brak wyników</p>";
    std::vector<std::pair<std::string, std::int64_t>> names;
    for (const auto& entry : byChoice)
        names.emplace_back(SubjectName(ctx, entry.first), entry.first);
    // Pairs sort by name, then by id, so two elements of the same name stay separate rows. The
    // comparison goes by bytes, which puts a name such as "Łacina" behind those beginning with Z.
    std::sort(names.begin(), names.end());
    body += std::string(kTableHead) + "<tr><th>" + column +
            "</th><th>Przystąpiło</th><th>Zdało</th><th>Zdawalność</th><th>Średni wynik (%)</th>"
            "<th>Najniższy (%)</th><th>Najwyższy (%)</th></tr>\r\n";
    for (const auto& [name, id] : names)
        body += PercentRow(name, byChoice[id]);
    return body + "</table>";
}
} // namespace SZK_LOCAL

Answer AnalizaMatur(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    const std::string groupName = GroupNameOf(ctx, group);
    const std::int64_t kind = Code(RegisterListKind::Matura);
    const std::int64_t period = LatestListPeriod(ctx, group, kind);
    const auto persons = SZK_LOCAL::ReadPersons(ctx, group, kind, period);

    std::size_t registered = 0, tookAll = 0, passedAll = 0;
    std::map<std::int64_t, SZK_LOCAL::PercentFigures> parts;
    for (const auto& [row, person] : persons)
    {
        const auto reg = person.results.find(SZK_LOCAL::kMaturaRegistered);
        if (reg != person.results.end() && reg->second == SZK_LOCAL::kYes)
            ++registered;
        // Both flags start true and compulsory parts clear them: a missing one clears all, one
        // under 30 per cent clears allPassed.
        bool all = true, allPassed = true;
        for (const SZK_LOCAL::MaturaPart& part : SZK_LOCAL::kMaturaParts)
        {
            std::int64_t value = 0;
            // A negative number is treated like an empty cell: the part was not taken and stays
            // out of its averages.
            if (!SZK_LOCAL::Number(person.results, part.code, value) || value < 0)
            {
                all = all && !part.compulsory;
                continue;
            }
            const std::int64_t hundredths = part.whole ? value * 100 : value;
            parts[part.code].add(hundredths);
            if (part.compulsory && hundredths < SZK_LOCAL::kMaturaPassHundredths)
                allPassed = false;
        }
        // allPassed says nothing about a missing part, so it is read only under all. Someone with
        // 30 per cent in the five compulsory parts and 12 in the chosen one counts in both totals;
        // without the mathematics result he counts in neither.
        if (all)
        {
            ++tookAll;
            if (allPassed)
                ++passedAll;
        }
    }

    std::string body = SZK_LOCAL::Heading("Statystyka matur", groupName, period, persons.size(), registered);
    body += std::string(SZK_LOCAL::kTableHead) + SZK_LOCAL::kPercentHead;
    // The lookup makes an empty entry for a part nobody took, so the table keeps its six rows
    // whatever the results.
    for (const SZK_LOCAL::MaturaPart& part : SZK_LOCAL::kMaturaParts)
        body += SZK_LOCAL::PercentRow(part.caption, parts[part.code]);
    body += "</table>";
    body += "<p>Przystąpiło do wszystkich części obowiązkowych: " + std::to_string(tookAll) +
            "<br>Zdało wszystkie części obowiązkowe: " + std::to_string(passedAll) +
            "<br>Zdawalność: " + SZK_LOCAL::Share(static_cast<std::int64_t>(passedAll), tookAll) + "</p>";
    body += SZK_LOCAL::ByChoice(ctx, persons, SZK_LOCAL::kMaturaLanguage, SZK_LOCAL::kMaturaForeignWritten,
                                "Język obcy - część pisemna według języka", "Język");
    body +=
        SZK_LOCAL::ByChoice(ctx, persons, SZK_LOCAL::kMaturaChosenSubject, SZK_LOCAL::kMaturaChosenWritten,
                            "Przedmiot wybrany - część pisemna według przedmiotu", "Przedmiot");
    return Answer::Html(HtmlPage("Statystyka matur", body));
}

Answer AnalizaEgzZawodowych(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    const std::string groupName = GroupNameOf(ctx, group);
    const std::int64_t kind = Code(RegisterListKind::VocationalExams);
    const std::int64_t period = LatestListPeriod(ctx, group, kind);
    const auto persons = SZK_LOCAL::ReadPersons(ctx, group, kind, period);

    // Each list's analysed subjects by their column (position from 1).
    std::map<std::int64_t, std::vector<std::int64_t>> columnsOf;
    for (const auto& [row, person] : persons)
    {
        // Persons of one list share its columns, so the query runs once per list. A list without
        // analysed subjects gets an empty entry too and is not asked for again.
        if (columnsOf.count(person.list) != 0)
            continue;
        std::vector<std::int64_t>& subjects = columnsOf[person.list];
        // PRZEDM_LISTA holds the id of the grade list that owns it in ID_KLIENT. The sort order
        // decides which column a subject has, and so which grade codes belong to it; another order
        // would credit grades to the wrong subjects.
        Query q(ctx, "SELECT p.ID_PRZEDMIOT AS ID_PRZEDMIOT FROM PRZEDM_LISTA l JOIN PRZEDM_LISTA_POZ p "
                     "ON p.ID_PRZEDM_LISTA = l.ID_PRZEDM_LISTA WHERE l.ID_KLIENT = ? AND l.TYP = ? AND "
                     "l.STATUS = 1 AND p.ANALIZA_EGZ_ZAWOD = 1 ORDER BY p.KOLEJNOSC, p.ID_PRZEDMIOT");
        q.bind(1, person.list).bind(2, kSubjectListExam);
        while (q.step() && static_cast<std::int64_t>(subjects.size()) < SZK_LOCAL::kVocSubjectColumns)
            subjects.push_back(q.integer("ID_PRZEDMIOT"));
    }

    std::size_t registered = 0, tookBoth = 0, passedBoth = 0;
    SZK_LOCAL::ScaleFigures written, practical;
    // Sum and count of grades per subject and semester, starting from zeros. The key is the
    // subject and not its column, so lists that hold it in different columns are added together.
    std::map<std::int64_t, std::array<std::pair<std::int64_t, std::int64_t>, SZK_LOCAL::kVocSemesters>>
        semesters;
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> overall;
    for (const auto& [row, person] : persons)
    {
        const auto reg = person.results.find(SZK_LOCAL::kVocRegistered);
        if (reg != person.results.end() && reg->second == SZK_LOCAL::kYes)
            ++registered;
        std::int64_t w = 0, p = 0;
        const bool hasW = SZK_LOCAL::Number(person.results, SZK_LOCAL::kVocWritten, w) && w >= 1 && w <= 6;
        const bool hasP = SZK_LOCAL::Number(person.results, SZK_LOCAL::kVocPractical, p) && p >= 1 && p <= 6;
        if (hasW)
            written.add(w);
        if (hasP)
            practical.add(p);
        if (hasW && hasP)
        {
            ++tookBoth;
            if (w >= 2 && p >= 2)
                ++passedBoth;
        }
        const std::vector<std::int64_t>& subjects = columnsOf[person.list];
        for (std::size_t k = 0; k < subjects.size(); ++k)
            for (int s = 0; s < SZK_LOCAL::kVocSemesters; ++s)
            {
                std::int64_t grade = 0;
                // With s = 2 and k = 3 the code is 24: the fourth subject in the third semester.
                // An empty cell, a text that is no number and a number outside 1 to 6 are passed
                // over.
                if (!SZK_LOCAL::Number(person.results, 10 * s + static_cast<std::int64_t>(k) + 1, grade) ||
                    grade < 1 || grade > 6)
                    continue;
                auto& cell = semesters[subjects[k]][static_cast<std::size_t>(s)];
                cell.first += grade;
                ++cell.second;
                // The overall mean is taken over single grades, not over the semester means: 5, 5,
                // 5 in one semester and 2 in the next give 17 / 4 = 4.25, not 3.5.
                overall[subjects[k]].first += grade;
                ++overall[subjects[k]].second;
            }
    }

    std::string body =
        SZK_LOCAL::Heading("Statystyka egzaminów zawodowych", groupName, period, persons.size(), registered);
    body += std::string(SZK_LOCAL::kTableHead) + "<tr><th>Egzamin</th><th>Przystąpiło</th>";
    for (int g = 6; g >= 1; --g)
        body += "<th>" + std::to_string(g) + "</th>";
    body += "<th>Zdało</th><th>Zdawalność</th><th>Średnia</th></tr>\r\n";
    for (const auto& [caption, f] :
         {std::pair<const char*, const SZK_LOCAL::ScaleFigures*>{"Pisemny", &written},
          {"Praktyczny", &practical}})
    {
        body += std::string("<tr><td>") + caption + "</td>" + SZK_LOCAL::Cell(std::to_string(f->taken));
        for (std::size_t g = 6; g >= 1; --g)
            body += SZK_LOCAL::Cell(std::to_string(f->counts[g]));
        body += SZK_LOCAL::Cell(std::to_string(f->passed)) +
                SZK_LOCAL::Cell(SZK_LOCAL::Share(f->passed, f->taken)) +
                SZK_LOCAL::Cell(AverageText(f->sum, f->taken)) + "</tr>\r\n";
    }
    body += "</table><p>Przystąpiło do obu egzaminów: " + std::to_string(tookBoth) +
            "<br>Zdało oba egzaminy: " + std::to_string(passedBoth) +
            "<br>Zdawalność: " + SZK_LOCAL::Share(static_cast<std::int64_t>(passedBoth), tookBoth) + "</p>";

    body += "<h4>Średnie ocen semestralnych przedmiotów zawodowych</h4>";
    if (overall.empty())
        body += "<p>Brak wyników</p>";
    else
    {
        std::vector<std::pair<std::string, std::int64_t>> names;
        for (const auto& entry : overall)
            names.emplace_back(SZK_LOCAL::SubjectName(ctx, entry.first), entry.first);
        std::sort(names.begin(), names.end());
        body += std::string(SZK_LOCAL::kTableHead) +
                "<tr><th>Przedmiot</th><th>sem.I</th><th>sem.II</th><th>sem.III</th><th>sem.IV</th>"
                "<th>Średnia</th></tr>\r\n";
        for (const auto& [name, id] : names)
        {
            body += "<tr><td>" + HtmlEscape(name) + "</td>";
            // Four cells in semester order; a semester without grades passes AverageText a count
            // of zero. semesters and overall get their entries together, so an id from one is
            // found in the other.
            for (const auto& [sum, count] : semesters[id])
                body += SZK_LOCAL::Cell(AverageText(sum, count));
            body += SZK_LOCAL::Cell(AverageText(overall[id].first, overall[id].second)) + "</tr>\r\n";
        }
        body += "</table>";
    }
    return Answer::Html(HtmlPage("Statystyka egzaminów zawodowych", body));
}

const Handler kHandlers[] = {
    {"OCENA_LISTA", "ANALIZA_MATUR", &AnalizaMatur, kRead | RightOf(kRightMaturaStatistics)},
    {"OCENA_LISTA", "ANALIZA_EGZ_ZAWODOWYCH", &AnalizaEgzZawodowych,
     kRead | RightOf(kRightVocationalExamStatistics)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
