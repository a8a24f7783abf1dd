// Credit papers of a group (OCENA_LISTA PRACE_ZAL_LISTA, PRACE_ZAL_PROTOKOL,
// PRACE_ZAL_KONTROLA), over the active semestral grade lists of the group
// and its subgroups in the latest period they have: the subjects with a
// credit paper (marked so on a list's subjects, or graded so), the exam
// protocol of one subject with who the credit paper admits, and the control
// table of the papers each person still lacks.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "grades/GroupReportSupport.h"
#include "grades/RegisterListWrite.h"
#include "grades/SubjectListWrite.h"

#include <map>
#include <set>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Builds one table of subjects and two HTML reports from semestral grade lists, without writing
// anything. Each command first resolves the group's name and its latest period, and these two
// values then select the lists for every query. The subjects come from one query; the persons come
// from another, with their grades attached in memory under a subject and part key. The reports
// then look up single grades in that map and pass the result to two separate judges, one for the
// displayed text and one for whether it counts as passed. A grade that is absent is a null pointer
// throughout, and both judges accept it.
constexpr std::int64_t kStruckOff = 2;
// The two grade types that can count as passed; with any other type a grade never does.
constexpr std::int64_t kScaleGrade = 1;
constexpr std::int64_t kPassFail = 2;
// Exempt: counts as passed.
constexpr std::int64_t kExempt = 100;
// These codes share the value field with ordinary grades. They lie outside 2 to 6 and differ from
// 1, so neither this one nor the next can pass as a grade.
constexpr std::int64_t kNotClassified = 101;
constexpr std::int64_t kAdditionalTerm = 103;

// Part kinds (PRZEDM_TYP) of a grade.
constexpr std::int64_t kPartSubject = 1;
// The part that decides admission and the control table; the other parts are only printed in the
// protocol.
constexpr std::int64_t kPartCredit = 2;
constexpr std::int64_t kPartOral = 3;
constexpr std::int64_t kPartWritten = 4;
constexpr std::int64_t kPartCombined = 5;

constexpr const char* kMsgNoSubject = "Nie wybrano przedmiotu";
// Opens the table only: each report has to append the closing tag itself. Being a plain pointer,
// it is wrapped in std::string before a literal is added.
const char* kTableHead = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n";

// The value stays the stored text, because its meaning depends on the type: "1" is a pass in a
// pass/fail grade but not on the scale.
struct Grade
{
    std::int64_t type = 0;
    std::string value;
};

// One entry of a grade list, not one human being: somebody on the lists of two subgroups appears
// twice, each time with the grades of that entry.
struct Person
{
    std::string name;
    std::map<std::pair<std::int64_t, std::int64_t>, Grade> grades; // (subject, part)
};

// Filter of the lists the reports read: the group bound first, then the
// list kind, state and period.
const char* kListsWhere =
    "l.ID_KATEGORIA IN (SELECT ID FROM sub) AND l.TYP = ? AND l.STATUS = ? AND l.ID_OKRES = ?";

// Fits only a query that starts with the subtree SQL and has no other placeholder before the
// filter. It fills positions 1 to 4, so the caller's own values start at 5.
void BindLists(Query& q, std::int64_t group, std::int64_t period)
{
    q.bind(1, group).bind(2, Code(RegisterListKind::SemesterGrades)).bind(3, kListActive).bind(4, period);
}

// Subjects with a credit paper, by name.
std::vector<std::pair<std::int64_t, std::string>> CreditSubjects(Context& ctx, std::int64_t group,
                                                                 std::int64_t period)
{
    // A subject qualifies through either subquery, and IN keeps it to a single row however many
    // lists or grades name it. In the first one, PRZEDM_LISTA rows of the bound type hold the
    // grade list's id in ID_KLIENT.
    Query q(ctx,
            GroupSubtreeSql() +
                "SELECT s.ID_KATEGORIA AS ID_PRZEDMIOT, s.NAZWA AS NAZWA FROM KATEGORIA s WHERE "
                "s.ID_KATEGORIA IN (SELECT p.ID_PRZEDMIOT FROM SZK_KL_LISTA l JOIN PRZEDM_LISTA pl ON "
                "pl.ID_KLIENT = l.ID_KL_LISTA AND pl.TYP = ? JOIN PRZEDM_LISTA_POZ p ON p.ID_PRZEDM_LISTA = "
                "pl.ID_PRZEDM_LISTA WHERE p.ZALICZENIE = 1 AND " +
                std::string(kListsWhere) +
                ") OR s.ID_KATEGORIA IN (SELECT g.ID_PRZEDMIOT FROM SZK_KL_LISTA l JOIN SZK_OCENA_LISTA r ON "
                "r.ID_KL_LISTA = l.ID_KL_LISTA JOIN SZK_OCENA g ON g.ID_OCENA_LISTA = r.ID_OCENA_LISTA WHERE "
                "g.PRZEDM_TYP = ? AND " +
                kListsWhere + ") ORDER BY s.NAZWA COLLATE PL, s.ID_KATEGORIA");
    // The filter occurs twice, each time after another placeholder, so BindLists cannot be used.
    // The order is group 1, list type 2, first filter 3 to 5, part 6, second filter 7 to 9; moving
    // a piece of the SQL shifts these numbers.
    q.bind(1, group).bind(2, kSubjectListGradeList);
    q.bind(3, Code(RegisterListKind::SemesterGrades)).bind(4, kListActive).bind(5, period);
    q.bind(6, kPartCredit);
    q.bind(7, Code(RegisterListKind::SemesterGrades)).bind(8, kListActive).bind(9, period);
    std::vector<std::pair<std::int64_t, std::string>> subjects;
    while (q.step())
        subjects.emplace_back(q.integer("ID_PRZEDMIOT"), q.text("NAZWA"));
    return subjects;
}

// The persons of the lists (not struck off) in name order, with their
// grades of the subjects given (all subjects when `subject` is 0).
std::vector<Person> ReadPersons(Context& ctx, std::int64_t group, std::int64_t period, std::int64_t subject)
{
    std::vector<Person> persons;
    // Maps an entry's id to its index in the vector. An index stays valid when the vector grows,
    // while a pointer or reference might not.
    std::map<std::int64_t, std::size_t> at;
    Query rows(
        ctx, GroupSubtreeSql() +
                 "SELECT r.ID_OCENA_LISTA AS ID_OCENA_LISTA, coalesce(o.NAZWISKO, '') AS NAZWISKO, "
                 "coalesce(o.IMIE, '') AS IMIE FROM SZK_KL_LISTA l JOIN SZK_OCENA_LISTA r ON r.ID_KL_LISTA = "
                 "l.ID_KL_LISTA LEFT JOIN KLIENT k ON k.ID_KLIENT = r.ID_KLIENT LEFT JOIN OSOBA o ON "
                 "o.ID_OSOBA = k.ID_DANE WHERE " +
                 std::string(kListsWhere) +
                 " AND r.STATUS <> ? ORDER BY coalesce(o.NAZWISKO, '') COLLATE PL, coalesce(o.IMIE, '') "
                 "COLLATE PL, r.ID_OCENA_LISTA");
    BindLists(rows, group, period);
    rows.bind(5, kStruckOff);
    while (rows.step())
    {
        // The size before the push is the index the new person is about to get.
        at[rows.integer("ID_OCENA_LISTA")] = persons.size();
        persons.push_back({rows.text("NAZWISKO") + " " + rows.text("IMIE"), {}});
    }
    // Read separately, so that a person without grades still has a row, and the name order set by
    // the first query is untouched.
    Query grades(
        ctx, GroupSubtreeSql() +
                 "SELECT g.ID_OCENA_LISTA AS ID_OCENA_LISTA, g.ID_PRZEDMIOT AS ID_PRZEDMIOT, g.PRZEDM_TYP AS "
                 "PRZEDM_TYP, g.TYP_OCENY AS TYP_OCENY, g.OCENA AS OCENA FROM SZK_KL_LISTA l JOIN "
                 "SZK_OCENA_LISTA r ON r.ID_KL_LISTA = l.ID_KL_LISTA JOIN SZK_OCENA g ON g.ID_OCENA_LISTA = "
                 "r.ID_OCENA_LISTA WHERE " +
                 std::string(kListsWhere) + " AND (? = 0 OR g.ID_PRZEDMIOT = ?)");
    BindLists(grades, group, period);
    // The same value fills both placeholders: 0 makes the first condition true for each row and so
    // switches the subject filter off.
    grades.bind(5, subject).bind(6, subject);
    while (grades.step())
    {
        ctx.checkStop();
        const auto person = at.find(grades.integer("ID_OCENA_LISTA"));
        // This query does not exclude struck-off entries; their grades are dropped here because
        // the first query left their ids out of the map.
        if (person != at.end())
            persons[person->second].grades[{grades.integer("ID_PRZEDMIOT"), grades.integer("PRZEDM_TYP")}] = {
                grades.integer("TYP_OCENY"), grades.text("OCENA")};
    }
    return persons;
}

// A grade with an empty value is treated like none. The pointer leads into the person's own map,
// so it must not outlive that person.
const Grade* Find(const Person& p, std::int64_t subject, std::int64_t part)
{
    const auto at = p.grades.find({subject, part});
    return at == p.grades.end() || at->second.value.empty() ? nullptr : &at->second;
}

// Returns finished HTML: the stored text is escaped here, so callers must not escape it again.
std::string GradeText(const Grade* g)
{
    if (g == nullptr)
        return "&nbsp;";
    std::int64_t n = 0;
    const bool number = ParseStrictInteger(g->value, n);
    // The special codes are tested before the type, so 100 reads "X" in a pass/fail grade too and
    // not "nzal.".
    if (number && n == kExempt)
        return "X";
    if (number && n == kNotClassified)
        return "nkl.";
    if (number && n == kAdditionalTerm)
        return "termin dod.";
    // A numeric pass/fail value other than 1 reads as failed; text that is no integer falls
    // through and is shown as stored.
    if (g->type == kPassFail && number)
        return n == 1 ? "zal." : "nzal.";
    return HtmlEscape(g->value);
}

// Type and value decide together: scale "5" passes, scale "101" does not, pass/fail "1" passes and
// pass/fail "2" does not. No grade, or text that is not an integer, is not a pass.
bool Passed(const Grade* g)
{
    std::int64_t n = 0;
    if (g == nullptr || !ParseStrictInteger(g->value, n))
        return false;
    if (n == kExempt)
        return g->type == kScaleGrade || g->type == kPassFail;
    if (g->type == kScaleGrade)
        return n >= 2 && n <= 6;
    if (g->type == kPassFail)
        return n == 1;
    return false;
}

// Inserts the text as it is, so it must already be HTML.
std::string Cell(const std::string& text)
{
    return "<td align=\"center\">" + text + "</td>";
}
} // namespace SZK_LOCAL

Answer PraceZalLista(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    GroupNameOf(ctx, group);
    const std::int64_t period = LatestListPeriod(ctx, group, Code(RegisterListKind::SemesterGrades));
    std::vector<Row> rows;
    for (const auto& [id, name] : SZK_LOCAL::CreditSubjects(ctx, group, period))
        rows.push_back({std::to_string(id), name});
    return Answer::Table({{"ID_PRZEDMIOT", kTypeInteger}, {"NAZWA", kTypeText}}, rows);
}

Answer PraceZalProtokol(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA"), subject = req.attrInt("ID_PRZEDMIOT");
    if (subject <= 0)
        throw EngineError(SZK_LOCAL::kMsgNoSubject);
    const std::string groupName = GroupNameOf(ctx, group);
    const std::int64_t period = LatestListPeriod(ctx, group, Code(RegisterListKind::SemesterGrades));
    // Groups live in KATEGORIA as well, so the PRZESTRZEN condition keeps a group's id from being
    // taken for a subject.
    Query name(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'PRZEDMIOT'");
    name.bind(1, subject);
    if (!name.step())
        throw EngineError(kMsgNotFound);
    const std::string subjectName = name.text("NAZWA");

    // The subject need not be one that has a credit paper: without credit grades the protocol
    // still lists the persons, each marked "nie".
    const std::vector<SZK_LOCAL::Person> persons = SZK_LOCAL::ReadPersons(ctx, group, period, subject);
    std::string body = "<p>" + HtmlEscape(groupName) + "<br>" + HtmlEscape(SchoolPeriodText(period)) +
                       "<br>Przedmiot: " + HtmlEscape(subjectName) + "</p>";
    body += std::string(SZK_LOCAL::kTableHead) +
            "<tr><th>Lp.</th><th>Nazwisko i imię</th><th>Praca zaliczeniowa</th><th>Dopuszczony</th>"
            "<th>Egzamin ustny</th><th>Egzamin pisemny</th><th>Egzamin łącznie</th><th>Ocena</th></tr>\r\n";
    std::size_t admitted = 0, number = 0;
    for (const SZK_LOCAL::Person& p : persons)
    {
        const SZK_LOCAL::Grade* credit = SZK_LOCAL::Find(p, subject, SZK_LOCAL::kPartCredit);
        const bool ok = SZK_LOCAL::Passed(credit);
        admitted += ok ? 1 : 0;
        body += "<tr><td align=\"right\">" + std::to_string(++number) + "</td><td>" + HtmlEscape(p.name) +
                "</td>" + SZK_LOCAL::Cell(SZK_LOCAL::GradeText(credit)) + SZK_LOCAL::Cell(ok ? "tak" : "nie");
        // The order follows the last four column headings, which is why the subject's own grade
        // comes last.
        for (std::int64_t part : {SZK_LOCAL::kPartOral, SZK_LOCAL::kPartWritten, SZK_LOCAL::kPartCombined,
                                  SZK_LOCAL::kPartSubject})
            body += SZK_LOCAL::Cell(SZK_LOCAL::GradeText(SZK_LOCAL::Find(p, subject, part)));
        body += "</tr>\r\n";
    }
    body += "</table><p>Osób: " + std::to_string(persons.size()) +
            "<br>Dopuszczonych do egzaminu: " + std::to_string(admitted) +
            "</p><p><br>Podpisy komisji: ..............................................</p>";
    return Answer::Html(HtmlPage("Protokół egzaminu według zaliczeń", body));
}

Answer PraceZalKontrola(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    const std::string groupName = GroupNameOf(ctx, group);
    const std::int64_t period = LatestListPeriod(ctx, group, Code(RegisterListKind::SemesterGrades));
    const auto subjects = SZK_LOCAL::CreditSubjects(ctx, group, period);
    std::string body = "<p>" + HtmlEscape(groupName) + "<br>" + HtmlEscape(SchoolPeriodText(period)) + "</p>";
    // Without subjects there are no columns to draw, so the persons are not read at all.
    if (subjects.empty())
        return Answer::Html(HtmlPage("Tabela kontroli prac zaliczeniowych",
                                     body + "<p>Brak przedmiotów z pracą zaliczeniową</p>"));
    // Loads the grades of all subjects in one pass instead of one query per column; only the
    // credit parts are looked up afterwards.
    const std::vector<SZK_LOCAL::Person> persons = SZK_LOCAL::ReadPersons(ctx, group, period, 0);
    body += std::string(SZK_LOCAL::kTableHead) + "<tr><th>Lp.</th><th>Nazwisko i imię</th>";
    for (const auto& subject : subjects)
        body += "<th>" + HtmlEscape(subject.second) + "</th>";
    body += "<th>Brak zaliczenia</th></tr>\r\n";
    // Runs parallel to subjects: missing[s] belongs to column s. With three persons lacking none,
    // the first, and both of two papers, the rows show 0, 1 and 2, the bottom row shows 2 and 1,
    // and complete is 1.
    std::vector<std::size_t> missing(subjects.size(), 0);
    std::size_t number = 0, complete = 0;
    for (const SZK_LOCAL::Person& p : persons)
    {
        body += "<tr><td align=\"right\">" + std::to_string(++number) + "</td><td>" + HtmlEscape(p.name) +
                "</td>";
        std::size_t lacking = 0;
        for (std::size_t s = 0; s < subjects.size(); ++s)
        {
            const SZK_LOCAL::Grade* credit = SZK_LOCAL::Find(p, subjects[s].first, SZK_LOCAL::kPartCredit);
            // Counts a paper with no grade and one graded as failed alike; the cell below tells
            // them apart by "brak" or the grade's text.
            if (!SZK_LOCAL::Passed(credit))
            {
                ++lacking;
                ++missing[s];
            }
            body += SZK_LOCAL::Cell(credit == nullptr ? "brak" : SZK_LOCAL::GradeText(credit));
        }
        complete += lacking == 0 ? 1 : 0;
        body += "<td align=\"right\">" + std::to_string(lacking) + "</td></tr>\r\n";
    }
    // The bottom row needs the same cells as the head: two leading ones, one for each subject and
    // a closing one.
    body += "<tr><td>&nbsp;</td><td>Brak zaliczenia</td>";
    for (std::size_t m : missing)
        body += "<td align=\"right\">" + std::to_string(m) + "</td>";
    body += "<td>&nbsp;</td></tr>\r\n</table><p>Osób: " + std::to_string(persons.size()) +
            "<br>Z zaliczonymi wszystkimi pracami: " + std::to_string(complete) + "</p>";
    return Answer::Html(HtmlPage("Tabela kontroli prac zaliczeniowych", body));
}

// The subject list asks for the same rights as the protocol, while the control table has a pair of
// its own.
const Handler kHandlers[] = {
    {"OCENA_LISTA", "PRACE_ZAL_LISTA", &PraceZalLista,
     kRead | RightOf(kRightGroupExamProtocol, kRightSubgroupsExamProtocol)},
    {"OCENA_LISTA", "PRACE_ZAL_PROTOKOL", &PraceZalProtokol,
     kRead | RightOf(kRightGroupExamProtocol, kRightSubgroupsExamProtocol)},
    {"OCENA_LISTA", "PRACE_ZAL_KONTROLA", &PraceZalKontrola,
     kRead | RightOf(kRightGroupCreditControl, kRightSubgroupsCreditControl)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
