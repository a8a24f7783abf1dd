// Final grades and final certificate data of a "Klasyfikacja końcowa" grade
// list filled from the persons' earlier grade lists: for each person and
// each graded part of the sent subjects the grade of the latest active list
// of the source row type (1 semester grades, 5 semester classification) in
// or before the period; the data of the person's latest such list; and a
// page that shows where each grade would come from.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "grades/GradeRowColumns.h"
#include "grades/GradeShownText.h"

#include <map>
#include <set>

namespace szk::engine
{

namespace
{

// Added to a subject's id it gives the key of its attendance figure: 57 becomes 100057. An id from
// 100000 up is taken for such a key already and is not shifted again. PeriodText also uses the
// number as the base of autumn periods.
constexpr std::int64_t kAttendanceKeyOffset = 100000;
// A spring period is 200000 plus the first year of the school year; an autumn one is 100000 plus
// that year.
constexpr std::int64_t kSpringBase = 200000;
// Each person costs a query and the answer can grow to persons times parts, hence a cap on both.
constexpr std::size_t kMaxPersons = 5000;
constexpr std::size_t kMaxSubjects = 2000;

constexpr const char* kMsgSourceType = "Niepoprawny typ list źródłowych ocen";
constexpr const char* kMsgOnePerson = "Analiza wymaga wskazania jednej osoby";

using RowColumn = GradeRowColumn;
constexpr const auto& kRowColumns = kGradeRowColumns;

// A graded part of a subject: the key the grade is stored under (the
// subject, or subject + 100000 for its attendance figure) and the part kind.
struct Part
{
    std::int64_t key = 0;
    std::int64_t kind = 1;
    // Orders by key, then by kind; the set of wanted parts and the map of found grades both depend
    // on it.
    auto operator<=>(const Part&) const = default;
};

struct FillRequest
{
    // 0 lifts the limit, so lists of any period can be sources.
    std::int64_t period = 0;
    std::int64_t sourceType = 1;
    std::vector<Part> parts; // in the order of the subject lines
    std::vector<std::int64_t> persons;
};

// LatestGrades fills this by position, so the fields have to stay in the order of its initialiser.
// personRow and period are those of the source list, not of the list being filled.
struct SourceGrade
{
    std::int64_t typeOfGrade = 1;
    std::string grade, description;
    std::int64_t personRow = 0, period = 0;
    std::string listName;
};

namespace SZK_LOCAL
{
// Semesters in time order: the start year, then autumn before spring.
const char* kPeriodOrderSql = "((l.ID_OKRES % 100000) * 10 + l.ID_OKRES / 100000)";

std::int64_t PeriodOrder(std::int64_t period)
{
    // Autumn 102024 gives 20241, spring 202024 gives 20242 and autumn 102025 gives 20251, whereas
    // the plain numbers would put 102025 before 202024. The SQL above has to compute the same
    // value, since the queries compare one with the other.
    return (period % 100000) * 10 + period / 100000;
}

// Shared by the three commands. Without withSubjects the subject lines are not read and parts
// stays empty; the persons are read either way.
FillRequest ReadRequest(const Request& req, bool withSubjects)
{
    FillRequest r;
    r.period = req.attrInt("ID_OKRES");
    r.sourceType = req.attrInt("TYP", 1);
    if (r.sourceType != 1 && r.sourceType != 5)
        throw EngineError(kMsgSourceType);
    std::set<Part> seen;
    // The first mention fixes a part's place and later ones are dropped, so no part is answered
    // twice for a person.
    auto want = [&](std::int64_t key, std::int64_t kind)
    {
        if (seen.insert(Part{key, kind}).second)
            r.parts.push_back(Part{key, kind});
    };
    if (withSubjects)
    {
        const std::vector<Request> subjects = req.child("PRZEDM_LISTA").children("PRZEDMIOT");
        if (subjects.size() > kMaxSubjects)
            throw EngineError("Zbyt wiele przedmiotów");
        for (const Request& s : subjects)
        {
            const std::int64_t id = s.attrInt("ID_PRZEDMIOT");
            if (id == 0)
                continue;
            // A line with TYP_OCENY 5 stands for the attendance figure itself: 57 is wanted as
            // 100057 here, and not as 57 with kind 1.
            want(s.attrInt("TYP_OCENY") == 5 && id < kAttendanceKeyOffset ? id + kAttendanceKeyOffset : id,
                 1);
            // These numbers are matched with the PRZEDM_TYP of the stored grades and are also the
            // positions of the names in PartName, so the two tables change together.
            static const std::pair<const char*, std::int64_t> kParts[] = {{"ZALICZENIE", 2},
                                                                          {"EGZAMIN", 3},
                                                                          {"EGZAMIN_PISEMNY", 4},
                                                                          {"EGZAMIN_LACZNA", 5},
                                                                          {"PRACA_KONCOWA", 6}};
            for (const auto& [flag, kind] : kParts)
                if (s.attrInt(flag) == 1)
                    want(id, kind);
            // FREKWENCJA asks for the attendance besides the subject. If the line stood for
            // attendance already, the key is in seen and nothing is added.
            if (s.attrInt("FREKWENCJA") == 1 && id < kAttendanceKeyOffset)
                want(id + kAttendanceKeyOffset, 1);
        }
    }
    std::set<std::int64_t> persons;
    for (const Request& k : req.child("KL_LISTA").children("KLIENT"))
    {
        const std::int64_t id = k.attrInt("ID_KLIENT");
        if (id != 0 && persons.insert(id).second)
            r.persons.push_back(id);
    }
    if (r.persons.size() > kMaxPersons)
        throw EngineError("Zbyt wiele osób");
    return r;
}

// The person's latest grade of every part, from active lists of the source
// row type in or before the period.
std::map<Part, SourceGrade> LatestGrades(Context& ctx, const FillRequest& r, std::int64_t person)
{
    // Newest semester first, and within it the list with the highest id. Blank grades are left out
    // here, so an empty cell in a later list lets the grade of an earlier one through. Period 0
    // switches the period condition off.
    Query q(ctx,
            std::string("SELECT g.ID_PRZEDMIOT AS ID_PRZEDMIOT, g.PRZEDM_TYP AS PRZEDM_TYP, g.TYP_OCENY AS "
                        "TYP_OCENY, g.OCENA AS OCENA, g.OCENA_OPIS AS OCENA_OPIS, o.ID_OCENA_LISTA AS "
                        "ID_OCENA_LISTA, l.ID_OKRES AS ID_OKRES, l.OPIS AS OPIS "
                        "FROM SZK_OCENA g JOIN SZK_OCENA_LISTA o ON o.ID_OCENA_LISTA = g.ID_OCENA_LISTA "
                        "JOIN SZK_KL_LISTA l ON l.ID_KL_LISTA = o.ID_KL_LISTA "
                        "WHERE o.ID_KLIENT = ? AND o.TYP = ? AND l.STATUS = 1 AND (? = 0 OR ") +
                kPeriodOrderSql + " <= ?) AND trim(g.OCENA) <> '' ORDER BY " + kPeriodOrderSql +
                " DESC, l.ID_KL_LISTA DESC, g.ID_OCENA");
    q.bind(1, person).bind(2, r.sourceType).bind(3, r.period).bind(4, PeriodOrder(r.period));
    std::map<Part, SourceGrade> latest;
    while (q.step())
    {
        const Part part{q.integer("ID_PRZEDMIOT"), q.integer("PRZEDM_TYP")};
        // The first row met for a part is the newest, so the rest are passed over: of a 4 from
        // spring 202024 and a 3 from autumn 102024 the 4 stays. One person's parts can thus come
        // from different lists.
        if (latest.count(part))
            continue;
        latest[part] = SourceGrade{q.integer("TYP_OCENY"),      q.text("OCENA"),       q.text("OCENA_OPIS"),
                                   q.integer("ID_OCENA_LISTA"), q.integer("ID_OKRES"), q.text("OPIS")};
    }
    return latest;
}

std::string PeriodText(std::int64_t period)
{
    if (period == 0)
        return std::string();
    const bool spring = period >= kSpringBase;
    // 102024 and 202024 both give 2024/2025, autumn and spring: either number carries the year in
    // which the school year began.
    const std::int64_t year = period - (spring ? kSpringBase : kAttendanceKeyOffset);
    return "Rok szkolny " + std::to_string(year) + "/" + std::to_string(year + 1) + " semestr " +
           (spring ? "wiosenny" : "jesienny");
}

std::string PartName(const Part& part)
{
    if (part.key > kAttendanceKeyOffset && part.kind == 1)
        return "Frekwencja";
    static const char* const kNames[] = {
        "", "Ocena", "Zaliczenie", "Egzamin ustny", "Egzamin pisemny", "Egzamin łączny", "Praca końcowa"};
    return part.kind >= 1 && part.kind <= 6 ? kNames[part.kind] : std::to_string(part.kind);
}

std::string CategoryName(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT NAZWA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::string();
}
} // namespace SZK_LOCAL

// OCENA_LISTA WYPELNIJ_OCENY_KONCOWE ID_OKRES TYP with the subject lines and
// the persons: grade rows shaped as OCENY answers them.
Answer WypelnijOcenyKoncowe(Context& ctx, const Request& req)
{
    const FillRequest r = SZK_LOCAL::ReadRequest(req, true);
    TableWriter table({{"ID_KLIENT", kTypeInteger},
                       {"ID_PRZEDMIOT", kTypeInteger},
                       {"PRZEDM_TYP", kTypeInteger},
                       {"TYP_OCENY", kTypeInteger},
                       {"OCENA", kTypeText},
                       {"OCENA_OPIS", kTypeText},
                       {"ID_OCENA_LISTA", kTypeInteger}});
    for (std::int64_t person : r.persons)
    {
        const std::map<Part, SourceGrade> latest = SZK_LOCAL::LatestGrades(ctx, r, person);
        // Going through r.parts keeps the order of the subject lines, which the sorted map would
        // lose. A part without a source grade gives no row.
        for (const Part& part : r.parts)
        {
            auto at = latest.find(part);
            if (at == latest.end())
                continue;
            table.beginRow();
            table.cell(std::to_string(person));
            table.cell(std::to_string(part.key));
            table.cell(std::to_string(part.kind));
            table.cell(std::to_string(at->second.typeOfGrade));
            table.cell(at->second.grade);
            table.cell(at->second.description);
            table.cell(std::to_string(at->second.personRow));
            table.endRow();
        }
    }
    return table.finish();
}

// OCENA_LISTA WYPELNIJ_DANE_KONCOWE ID_OKRES TYP with the persons: each
// person's row of his latest source list, shaped as LISTA_ROZW answers it;
// persons without one get no row.
Answer WypelnijDaneKoncowe(Context& ctx, const Request& req)
{
    const FillRequest r = SZK_LOCAL::ReadRequest(req, false);
    std::string columns = "o.FREKWENCJA AS FREKWENCJA";
    // ID_KLIENT is described but not selected, because it is written from person ahead of the
    // selected columns. From here on columns and described have to grow in step, or values would
    // land under the wrong names.
    std::vector<Column> described{{"ID_KLIENT", kTypeInteger}, {"FREKWENCJA", kTypeText}};
    for (const RowColumn& c : kRowColumns)
    {
        // Where nameOf is set, the row holds an id as text, so KATEGORIA's id is cast to match it
        // and the name is answered; no match gives an empty text.
        if (c.nameOf)
            columns += std::string(", coalesce((SELECT k.NAZWA FROM KATEGORIA k WHERE "
                                   "CAST(k.ID_KATEGORIA AS TEXT) = o.") +
                       c.nameOf + "), '') AS " + c.name;
        else
            columns += std::string(", o.") + c.name + " AS " + c.name;
        described.push_back({c.name, kTypeText});
    }
    // LIMIT 1 takes the data of one list as a whole, even where its fields are empty, unlike the
    // grades, which are picked part by part.
    Query q(ctx, "SELECT " + columns +
                     " FROM SZK_OCENA_LISTA o JOIN SZK_KL_LISTA l ON l.ID_KL_LISTA = o.ID_KL_LISTA "
                     "WHERE o.ID_KLIENT = ? AND o.TYP = ? AND l.STATUS = 1 AND (? = 0 OR " +
                     SZK_LOCAL::kPeriodOrderSql + " <= ?) ORDER BY " + SZK_LOCAL::kPeriodOrderSql +
                     " DESC, l.ID_KL_LISTA DESC LIMIT 1");
    TableWriter table(described);
    for (std::int64_t person : r.persons)
    {
        // One prepared query serves all the persons, so it is put back to its start before it
        // takes the next person's values.
        q.statement().reset();
        q.bind(1, person).bind(2, r.sourceType).bind(3, r.period).bind(4, SZK_LOCAL::PeriodOrder(r.period));
        if (!q.step())
            continue;
        table.beginRow();
        table.cell(std::to_string(person));
        for (int i = 0; i < q.columns(); ++i)
            table.cell(q.text(i));
        table.endRow();
    }
    return table.finish();
}

// OCENA_LISTA ANALIZA_OCENY_KONCOWE ID_OKRES TYP with the subject lines and
// one person: a page of every graded part with the grade the filling would
// take and the list and period it comes from.
Answer AnalizaOcenyKoncowe(Context& ctx, const Request& req)
{
    const FillRequest r = SZK_LOCAL::ReadRequest(req, true);
    // Repeats are gone by now, so the same person sent twice passes, while a request without
    // persons is refused just like one with two.
    if (r.persons.size() != 1)
        throw EngineError(kMsgOnePerson);
    const std::int64_t person = r.persons.front();
    Query who(ctx, "SELECT o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE FROM KLIENT k "
                   "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT = ?");
    // The sign is dropped just for finding the name; LatestGrades below looks under the id as it
    // was sent. If nobody is found, the name stays empty and the page is still built.
    who.bind(1, person < 0 ? -person : person);
    const std::string name = who.step() ? who.text("NAZWISKO") + " " + who.text("IMIE") : std::string();

    const std::map<Part, SourceGrade> latest = SZK_LOCAL::LatestGrades(ctx, r, person);
    std::vector<Row> rows;
    int missing = 0;
    for (const Part& part : r.parts)
    {
        // 100057 goes back to 57, since the name is looked up by the subject; PartName then tells
        // the attendance figure apart.
        const std::int64_t subject =
            part.key > kAttendanceKeyOffset ? part.key - kAttendanceKeyOffset : part.key;
        auto at = latest.find(part);
        // A part without a grade still gets a row here, so the page shows the gaps that
        // WypelnijOcenyKoncowe passes over silently.
        if (at == latest.end())
        {
            ++missing;
            rows.push_back(
                {SZK_LOCAL::CategoryName(ctx, subject), SZK_LOCAL::PartName(part), "brak oceny", "", ""});
            continue;
        }
        rows.push_back({SZK_LOCAL::CategoryName(ctx, subject), SZK_LOCAL::PartName(part),
                        GradeShownText(at->second.typeOfGrade, at->second.grade),
                        SZK_LOCAL::PeriodText(at->second.period), at->second.listName});
    }
    const std::string title = "Analiza wypełnienia ocen z ocen semestralnych";
    std::string body = "<p>" + HtmlEscape(name) + "</p>";
    body += "<p>Listy źródłowe: " +
            std::string(r.sourceType == 5 ? "Klasyfikacja semestralna" : "Oceny semestralne") +
            (r.period != 0 ? ", do okresu: " + HtmlEscape(SZK_LOCAL::PeriodText(r.period)) : std::string()) +
            "</p>";
    body += rows.empty() ? std::string("<p>Brak przedmiotów</p>")
                         : HtmlTable({{"Przedmiot"}, {"Część"}, {"Ocena"}, {"Okres"}, {"Lista"}}, rows);
    body += "<p>Części bez oceny: " + std::to_string(missing) + "</p>";
    return Answer::Html(HtmlPage(title, body));
}

// The three commands just read: grades and certificate data go back to the caller, and nothing is
// stored by them.
const Handler kHandlers[] = {
    {"OCENA_LISTA", "WYPELNIJ_OCENY_KONCOWE", &WypelnijOcenyKoncowe,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists)},
    {"OCENA_LISTA", "WYPELNIJ_DANE_KONCOWE", &WypelnijDaneKoncowe,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists)},
    {"OCENA_LISTA", "ANALIZA_OCENY_KONCOWE", &AnalizaOcenyKoncowe,
     kRead | RightOf(kRightCurrentGradeLists, kRightHistoricalGradeLists)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
