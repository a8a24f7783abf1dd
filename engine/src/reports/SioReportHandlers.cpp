// The reports for the state education information system (SIO).
//
// RAPORT TYP="SIO" ID_GRUPA NABORY ZAWODY DATA ZAKRES_DAT_URODZENIA
// FORMAT="XML": the learners of the group's tree (0: the whole school) on the
// census day (DATA 0: 30 September of the school year now running, 1: 31
// March). The answer is a record with the page (HTML, titled "_sio") and
// DANE: DATA_RAPORTU first, then NABOR_JESIEN and, when NABORY="1",
// NABOR_ZIMA (learners admitted in January to June), each with the tables
// U1 (repeaters by class), U3_1 (sections, learners and women by class; one
// per SIO profession of the groups with ZAWODY="1"), U4a (by year of birth),
// and, for the September census, the graduates of the school year before:
// A1 (by year of birth), A2 (by residence), A5 (their number). Classes are
// the groups' years (ROK_SEMESTR, from the nearest element that has one);
// rows whose key starts with "Nie" or "RAZ" are summaries.
//
// RAPORT TYP="SIO_NAUCZYCIELE" [ID_GRUPA] [HTML] FORMAT="XML": the active
// teachers (of the group's tree when given) with PESEL, sex, year of birth
// and promotion grade, as HTML (titled "sio_nauczyciele"; an empty field
// with HTML="0"), DANE with N1 and LISTA (GRUPA: the group's path) with the
// page's rows: NAZWISKO, IMIE, PESEL, PLEC, ROK_URODZENIA, STOPIEN_AWANSU.
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>

namespace szk::engine
{

namespace
{

constexpr int kMaxDepth = 1000;
constexpr std::int64_t kStatusActive = Code(LearnerStatus::Active);
constexpr std::int64_t kStatusGraduate = Code(LearnerStatus::Graduate);
// Own ids of the dictionaries PLEC and ZAMIESZKANIE.
constexpr std::int64_t kSexFemale = 1;
constexpr std::int64_t kResidenceTown = 1;
constexpr std::int64_t kResidenceVillage = 2;

constexpr const char* kCensusSeptember = "30 wrzesień";
constexpr const char* kCensusMarch = "31 marzec";
// The class of learners whose group has no year (a summary row: its key
// starts with "Nie").
constexpr const char* kUnknownClass = "Nieokreślona klasa";
constexpr std::int64_t kMostClasses = 20;

struct Element
{
    std::int64_t parent = 0;
    std::int64_t year = 0;       // ROK_SEMESTR
    std::int64_t profession = 0; // PARINT3
};

using Tree = std::map<std::int64_t, Element>;

Tree LoadTree(Context& ctx)
{
    Tree tree;
    Query q(ctx,
            "SELECT ID_KATEGORIA, WYZEJ, ROK_SEMESTR, PARINT3 FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA'");
    while (q.step())
        tree[q.integer(0)] = {q.integer(1), q.integer(2), q.integer(3)};
    return tree;
}

// The first non-zero value of the element or of its nearest ancestor.
std::int64_t Inherited(const Tree& tree, std::int64_t id, std::int64_t Element::*field)
{
    for (int depth = 0; id != 0 && depth < kMaxDepth; ++depth)
    {
        auto it = tree.find(id);
        if (it == tree.end())
            return 0;
        if (it->second.*field != 0)
            return it->second.*field;
        if (it->second.parent == id)
            return 0;
        id = it->second.parent;
    }
    return 0;
}

bool InTree(const Tree& tree, std::int64_t id, std::int64_t root)
{
    if (root == 0)
        return true;
    for (int depth = 0; id != 0 && depth < kMaxDepth; ++depth)
    {
        if (id == root)
            return true;
        auto it = tree.find(id);
        if (it == tree.end() || it->second.parent == id)
            return false;
        id = it->second.parent;
    }
    return false;
}

std::int64_t RequireFlag(const Request& req, std::string_view name, std::int64_t most,
                         std::string_view absent = "0")
{
    std::int64_t v = 0;
    if (!ParseStrictInteger(req.attr(name, absent), v) || v < 0 || v > most)
        throw EngineError("Niepoprawny parametr raportu SIO: " + std::string(name));
    return v;
}

std::int64_t RequireGroup(Context& ctx, const Request& req, const Tree& tree)
{
    std::int64_t group = 0;
    if (!ParseStrictInteger(req.attr("ID_GRUPA", "0"), group) || group < 0)
        throw EngineError("Niepoprawny parametr raportu SIO: ID_GRUPA");
    if (group != 0 && (tree.find(group) == tree.end() || CategoryPathText(ctx, group).empty()))
        throw EngineError("Nie znaleziono grupy");
    return group;
}

int YearOf(const std::string& iso)
{
    return iso.size() >= 4 ? std::atoi(iso.substr(0, 4).c_str()) : 0;
}

int MonthOf(const std::string& iso)
{
    return iso.size() >= 7 ? std::atoi(iso.substr(5, 2).c_str()) : 0;
}

std::string IsoOrEmpty(std::string_view text)
{
    const std::optional<std::string> iso = DayToIso(text);
    return iso ? *iso : std::string();
}

struct Learner
{
    std::int64_t group = 0;
    std::int64_t status = 0;
    std::int64_t klass = 0;
    std::int64_t profession = 0;
    bool female = false, repeats = false;
    std::int64_t residence = 0;
    int birthYear = 0;
    bool winter = false; // admitted in January to June
    std::string admitted, left;
};

// A learner's current additional data: repeats the year, residence (own id).
struct Additional
{
    bool repeats = false;
    std::int64_t residence = 0;
};

namespace SZK_LOCAL
{
// The group and the groups below it; none for the whole school, or when
// there are too many to name (the learners are then sifted as read).
std::vector<std::int64_t> Subtree(const Tree& tree, std::int64_t group)
{
    constexpr std::size_t kMostNamed = 500;
    std::vector<std::int64_t> out;
    if (group == 0)
        return out;
    std::multimap<std::int64_t, std::int64_t> below;
    for (const auto& [id, e] : tree)
        if (e.parent != id)
            below.emplace(e.parent, id);
    out.push_back(group);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto [from, to] = below.equal_range(out[i]);
        for (auto it = from; it != to; ++it)
            if (std::find(out.begin(), out.end(), it->second) == out.end())
                out.push_back(it->second);
        if (out.size() > kMostNamed)
            return {};
    }
    return out;
}

std::string GroupsSql(const std::vector<std::int64_t>& groups)
{
    if (groups.empty())
        return {};
    std::string sql = " AND k.ID_KATEGORIA IN (";
    for (std::size_t i = 0; i < groups.size(); ++i)
        sql += i ? ", ?" : "?";
    return sql + ")";
}
} // namespace SZK_LOCAL

std::vector<Learner> LoadLearners(Context& ctx, const Tree& tree, std::int64_t group)
{
    // A group's learners are read through the group index, not sifted out of
    // the school's, their additional data looked up through its index; the
    // school's in one pass over the learners' table in the order of their ids
    // (the kinds, most of its rows, are not looked up through their index:
    // "+"), with the additional data read in one pass beforehand.
    const std::vector<std::int64_t> groups = SZK_LOCAL::Subtree(tree, group);
    const bool wholeTable = groups.empty();
    std::unordered_map<std::int64_t, Additional> additional;
    if (wholeTable)
    {
        Query d(ctx, "SELECT d.ID_KLIENT, max(d.POWTARZA_ROK), max(p.ID_WLASNE) FROM DANE_DOD d "
                     "LEFT JOIN PARAMETR p ON p.ID_PARAMETR = d.ZAMIESZKANIE AND p.GRUPA = 'ZAMIESZKANIE' "
                     "WHERE d.STATUS = 1 GROUP BY d.ID_KLIENT");
        while (d.step())
            additional[d.integer(0)] = {!d.isNull(1) && d.integer(1) == 1, d.isNull(2) ? 0 : d.integer(2)};
    }
    const std::string extra =
        wholeTable ? "NULL, NULL"
                   : "(SELECT max(d.POWTARZA_ROK) FROM DANE_DOD d WHERE d.ID_KLIENT = k.ID_KLIENT AND "
                     "d.STATUS = 1), "
                     "(SELECT max(p2.ID_WLASNE) FROM DANE_DOD d JOIN PARAMETR p2 ON p2.ID_PARAMETR = "
                     "d.ZAMIESZKANIE AND p2.GRUPA = 'ZAMIESZKANIE' WHERE d.ID_KLIENT = k.ID_KLIENT AND "
                     "d.STATUS = 1)";
    Query q(
        ctx,
        "SELECT k.ID_KATEGORIA, k.STATUS, k.DATA1, k.DATA2, o.DATA_URODZENIA, p.ID_WLASNE, k.ID_KLIENT, " +
            extra +
            " FROM KLIENT k LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
            "LEFT JOIN PARAMETR p ON p.ID_PARAMETR = o.PLEC AND p.GRUPA = 'PLEC' "
            "WHERE +k.TYP IN (" +
            KindSqlList(kGroupReportKinds) + ") AND k.STATUS IN (?, ?)" + SZK_LOCAL::GroupsSql(groups) +
            " ORDER BY k.ID_KLIENT");
    q.bind(1, kStatusActive).bind(2, kStatusGraduate);
    for (std::size_t i = 0; i < groups.size(); ++i)
        q.bind(static_cast<int>(i) + 3, groups[i]);
    std::vector<Learner> out;
    while (q.step())
    {
        const std::int64_t element = q.integer(0);
        if (!InTree(tree, element, group))
            continue;
        Learner l;
        l.group = element;
        l.status = q.integer(1);
        l.admitted = IsoOrEmpty(q.textView(2));
        l.left = IsoOrEmpty(q.textView(3));
        l.birthYear = YearOf(IsoOrEmpty(q.textView(4)));
        l.female = !q.isNull(5) && q.integer(5) == kSexFemale;
        if (wholeTable)
        {
            if (const auto known = additional.find(q.integer(6)); known != additional.end())
            {
                l.repeats = known->second.repeats;
                l.residence = known->second.residence;
            }
        }
        else
        {
            l.repeats = !q.isNull(7) && q.integer(7) == 1;
            l.residence = q.isNull(8) ? 0 : q.integer(8);
        }
        l.klass = Inherited(tree, element, &Element::year);
        l.profession = Inherited(tree, element, &Element::profession);
        const int month = MonthOf(l.admitted);
        l.winter = month >= 1 && month <= 6;
        out.push_back(std::move(l));
    }
    return out;
}

// One table answer inside DANE, named by the element.
std::string TableElement(std::string_view name, const std::vector<Column>& columns,
                         const std::vector<Row>& rows, std::string_view attributes = {})
{
    std::string data = Answer::Table(columns, rows).data();
    const std::string open = "<DATA>", close = "</DATA>";
    if (data.compare(0, open.size(), open) == 0 && data.size() >= open.size() + close.size())
        data = data.substr(open.size(), data.size() - open.size() - close.size());
    std::string out = "<" + std::string(name);
    out += attributes;
    out += ">" + data + "</" + std::string(name) + ">";
    return out;
}

std::vector<Column> Columns(std::initializer_list<const char*> names, std::size_t textColumns = 1)
{
    std::vector<Column> out;
    for (const char* n : names)
        out.push_back({n, out.size() < textColumns ? kTypeText : kTypeInteger});
    return out;
}

std::string ClassText(std::int64_t klass)
{
    return "Klasa " + std::to_string(klass);
}

struct Census
{
    std::string day;  // ISO
    std::string text; // "30 wrzesień" or "31 marzec"
    int firstYear = 0, lastYear = 0;
    std::string graduatesFrom, graduatesTo; // the school year before the census's
};

Census MakeCensus(std::int64_t march, std::int64_t range)
{
    const std::string today = TodayText();
    const int year = YearOf(today), month = MonthOf(today);
    Census c;
    // The school year running today starts in September of this year or of
    // the year before.
    const int start = month >= 9 ? year : year - 1;
    const int censusYear = march ? start + 1 : start;
    c.day = march ? std::to_string(censusYear) + "-03-31" : std::to_string(censusYear) + "-09-30";
    c.text = march ? kCensusMarch : kCensusSeptember;
    c.graduatesFrom = std::to_string(start - 1) + "-09-01";
    c.graduatesTo = std::to_string(start) + "-08-31";
    // The years of birth listed, oldest first: post-secondary and extramural
    // schools, day schools for youth, and the two ranges the request dialog
    // offers for the March census.
    static constexpr int kAges[4][2] = {{30, 16}, {21, 12}, {31, 19}, {30, 18}};
    c.firstYear = censusYear - kAges[range][0];
    c.lastYear = censusYear - kAges[range][1];
    return c;
}

std::string Count(std::int64_t n)
{
    return std::to_string(n);
}

std::string Section(std::string_view name, const std::vector<const Learner*>& learners, const Census& census,
                    bool byProfession, const std::set<std::int64_t>& professions, std::int64_t classes,
                    bool graduates)
{
    std::vector<const Learner*> active, done;
    for (const Learner* l : learners)
    {
        if (l->status == kStatusActive && (l->admitted.empty() || l->admitted <= census.day))
            active.push_back(l);
        else if (l->status == kStatusGraduate && !l->left.empty() && l->left >= census.graduatesFrom &&
                 l->left <= census.graduatesTo)
            done.push_back(l);
    }
    std::string out = "<" + std::string(name) + ">";

    // Repeaters by class.
    {
        std::vector<Row> rows;
        std::int64_t all = 0, women = 0, unknown = 0, unknownWomen = 0;
        for (std::int64_t k = 1; k <= classes; ++k)
        {
            std::int64_t n = 0, f = 0;
            for (const Learner* l : active)
                if (l->repeats && l->klass == k)
                    ++n, f += l->female;
            rows.push_back({ClassText(k), Count(n), Count(f)});
            all += n, women += f;
        }
        for (const Learner* l : active)
            if (l->repeats && (l->klass < 1 || l->klass > classes))
                ++unknown, unknownWomen += l->female;
        rows.push_back({kUnknownClass, Count(unknown), Count(unknownWomen)});
        rows.push_back({"RAZEM", Count(all + unknown), Count(women + unknownWomen)});
        out += TableElement("U1", Columns({"KLASA", "POWTARZAJACY", "POWTARZAJACY_KOBIETY"}), rows);
    }

    // Sections, learners and women by class, per profession when asked.
    auto byClass = [&](std::int64_t profession, std::string_view attributes)
    {
        std::vector<Row> rows;
        std::int64_t sections = 0, all = 0, women = 0;
        for (std::int64_t k = 1; k <= classes; ++k)
        {
            std::int64_t n = 0, f = 0;
            std::set<std::int64_t> groups;
            for (const Learner* l : active)
                if (l->klass == k && (!byProfession || l->profession == profession))
                {
                    ++n, f += l->female;
                    groups.insert(l->group);
                }
            rows.push_back({ClassText(k), Count(std::int64_t(groups.size())), Count(n), Count(f)});
            sections += std::int64_t(groups.size()), all += n, women += f;
        }
        std::int64_t n = 0, f = 0;
        std::set<std::int64_t> groups;
        for (const Learner* l : active)
            if ((l->klass < 1 || l->klass > classes) && (!byProfession || l->profession == profession))
            {
                ++n, f += l->female;
                groups.insert(l->group);
            }
        rows.push_back({kUnknownClass, Count(std::int64_t(groups.size())), Count(n), Count(f)});
        rows.push_back(
            {"RAZEM", Count(sections + std::int64_t(groups.size())), Count(all + n), Count(women + f)});
        out += TableElement("U3_1", Columns({"KLASA", "LICZBA_ODDZIALOW", "LICZBA_UCZNIOW", "LICZBA_KOBIET"}),
                            rows, attributes);
    };
    if (byProfession)
        for (std::int64_t p : professions)
            byClass(p, " ID_ZAWOD=\"" + std::to_string(p) + "\"");
    else
        byClass(0, {});

    // By year of birth: rows of the census's years, then those outside.
    auto byYear = [&](const std::vector<const Learner*>& who, auto&& cells)
    {
        std::vector<Row> rows;
        for (int y = census.firstYear; y <= census.lastYear; ++y)
        {
            std::vector<const Learner*> these;
            for (const Learner* l : who)
                if (l->birthYear == y)
                    these.push_back(l);
            Row r{std::to_string(y)};
            cells(these, r);
            rows.push_back(std::move(r));
        }
        std::vector<const Learner*> outside;
        for (const Learner* l : who)
            if (l->birthYear < census.firstYear || l->birthYear > census.lastYear)
                outside.push_back(l);
        Row rest{"Nieznany lub spoza zakresu rok"};
        cells(outside, rest);
        rows.push_back(std::move(rest));
        Row total{"RAZEM"};
        cells(who, total);
        rows.push_back(std::move(total));
        return rows;
    };
    auto countOf = [](const std::vector<const Learner*>& who, auto&& test)
    {
        std::int64_t n = 0;
        for (const Learner* l : who)
            n += test(*l) ? 1 : 0;
        return Count(n);
    };
    out += TableElement(
        "U4a",
        Columns({"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET", "KLASA1", "KLASA1_KOBIETY",
                 "KLASA1_SWIAD", "KLASA1_SWIAD_KOBIETY", "WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY", "DM",
                 "DM_KOBIETY"}),
        byYear(active,
               [&](const std::vector<const Learner*>& w, Row& r)
               {
                   r.push_back(Count(std::int64_t(w.size())));
                   r.push_back(countOf(w, [](const Learner& l) { return l.female; }));
                   r.push_back(countOf(w, [](const Learner& l) { return l.klass == 1; }));
                   r.push_back(countOf(w, [](const Learner& l) { return l.klass == 1 && l.female; }));
                   // Class 1 admitted in the census's school year.
                   auto fresh = [&](const Learner& l)
                   { return l.klass == 1 && !l.admitted.empty() && l.admitted >= census.graduatesTo; };
                   r.push_back(countOf(w, fresh));
                   r.push_back(countOf(w, [&](const Learner& l) { return fresh(l) && l.female; }));
                   r.push_back(countOf(w, [](const Learner& l) { return l.residence == kResidenceVillage; }));
                   r.push_back(countOf(w, [](const Learner& l)
                                       { return l.residence == kResidenceVillage && l.female; }));
                   r.push_back(countOf(w, [](const Learner& l) { return l.residence == kResidenceTown; }));
                   r.push_back(countOf(w, [](const Learner& l)
                                       { return l.residence == kResidenceTown && l.female; }));
                   // The size of a town is not recorded: every town counts as small.
                   r.push_back("0");
                   r.push_back("0");
               }));
    if (graduates)
    {
        out += TableElement("A1", Columns({"ROK_URODZENIA", "LICZBA_UCZNIOW", "LICZBA_KOBIET"}),
                            byYear(done,
                                   [&](const std::vector<const Learner*>& w, Row& r)
                                   {
                                       r.push_back(Count(std::int64_t(w.size())));
                                       r.push_back(countOf(w, [](const Learner& l) { return l.female; }));
                                   }));
        auto village = [](const Learner& l) { return l.residence == kResidenceVillage; };
        auto town = [](const Learner& l) { return l.residence == kResidenceTown; };
        out += TableElement(
            "A2", Columns({"WIES", "WIES_KOBIETY", "MM", "MM_KOBIETY", "DM", "DM_KOBIETY"}, 0),
            {{countOf(done, village), countOf(done, [&](const Learner& l) { return village(l) && l.female; }),
              countOf(done, town), countOf(done, [&](const Learner& l) { return town(l) && l.female; }), "0",
              "0"}});
        out += TableElement(
            "A5", Columns({"LICZBA_ABSOLWENTOW", "LICZBA_KOBIET"}, 0),
            {{Count(std::int64_t(done.size())), countOf(done, [](const Learner& l) { return l.female; })}});
    }
    return out + "</" + std::string(name) + ">";
}

// A table of the DANE markup as an HTML table of the page.
std::string PageTable(const std::string& caption, const std::vector<Column>& columns,
                      const std::vector<Row>& rows)
{
    return "<h3>" + HtmlEscape(caption) + "</h3>" + HtmlTable(columns, rows);
}

std::string RecordWithData(const std::string& html, const std::string& dane)
{
    return "<REKORD><HTML>" + XmlEscape(html) + "</HTML>" + dane + "</REKORD>";
}

std::string TitledPage(const char* key, const std::string& heading, const std::string& body)
{
    std::string page = HtmlPage(key, body);
    const std::string h1 = "<h1>" + std::string(key) + "</h1>";
    if (const std::size_t at = page.find(h1); at != std::string::npos)
        page.replace(at, h1.size(), "<h1>" + HtmlEscape(heading) + "</h1>");
    return page;
}

Answer RaportSio(Context& ctx, const Request& req)
{
    const Tree tree = LoadTree(ctx);
    const std::int64_t group = RequireGroup(ctx, req, tree);
    const bool split = RequireFlag(req, "NABORY", 1) == 1;
    const bool byProfession = RequireFlag(req, "ZAWODY", 1) == 1;
    const std::int64_t march = RequireFlag(req, "DATA", 1);
    const std::int64_t range = RequireFlag(req, "ZAKRES_DAT_URODZENIA", 3);
    const Census census = MakeCensus(march, range);

    const std::vector<Learner> learners = LoadLearners(ctx, tree, group);
    std::set<std::int64_t> professions;
    for (const Learner& l : learners)
        if (l.profession > 0)
            professions.insert(l.profession);
    // Rows for every class the groups in scope have, so that the tables keep
    // their rows whoever learns now.
    std::int64_t classes = 1;
    for (const auto& [id, e] : tree)
        if (e.year > classes && e.year <= kMostClasses && InTree(tree, id, group))
            classes = e.year;
    std::vector<const Learner*> autumn, winter;
    for (const Learner& l : learners)
        (split && l.winter ? winter : autumn).push_back(&l);

    const bool graduates = !march;
    std::string dane = "<DANE ZAWODY=\"" + std::string(byProfession ? "1" : "0") +
                       "\"><DATA_RAPORTU DATA=\"" + XmlEscape(census.text) + "\"/>";
    dane += Section("NABOR_JESIEN", autumn, census, byProfession, professions, classes, graduates);
    if (split)
        dane += Section("NABOR_ZIMA", winter, census, byProfession, professions, classes, graduates);
    dane += "</DANE>";

    // The page: the parameters, then the counts of each recruitment.
    std::string body =
        "<p>Grupa: " + HtmlEscape(group == 0 ? std::string("cała szkoła") : CategoryPathText(ctx, group)) +
        "<br>Data raportu: " + HtmlEscape(census.text) + "<br>Podział na nabory: " + (split ? "tak" : "nie") +
        "<br>Podział na zawody: " + (byProfession ? "tak" : "nie") +
        "<br>Lata urodzenia: " + std::to_string(census.firstYear) + " - " + std::to_string(census.lastYear) +
        "</p>";
    auto counts = [&](const std::vector<const Learner*>& who, const std::string& caption)
    {
        std::vector<Row> rows;
        std::int64_t all = 0, women = 0, unknown = 0, unknownWomen = 0;
        std::vector<const Learner*> counted;
        for (const Learner* l : who)
            if (l->status == kStatusActive && (l->admitted.empty() || l->admitted <= census.day))
                counted.push_back(l);
        for (std::int64_t k = 1; k <= classes; ++k)
        {
            std::int64_t n = 0, f = 0;
            for (const Learner* l : counted)
                if (l->klass == k)
                    ++n, f += l->female;
            rows.push_back({ClassText(k), Count(n), Count(f)});
            all += n, women += f;
        }
        // Learners of no known class count in the total too, as in the file.
        for (const Learner* l : counted)
            if (l->klass < 1 || l->klass > classes)
                ++unknown, unknownWomen += l->female;
        rows.push_back({kUnknownClass, Count(unknown), Count(unknownWomen)});
        rows.push_back({"Razem", Count(all + unknown), Count(women + unknownWomen)});
        body += PageTable(caption, {{"Klasa"}, {"Uczniowie"}, {"Kobiety"}}, rows);
    };
    counts(autumn, split ? "Nabór wrześniowy" : "Uczniowie");
    if (split)
        counts(winter, "Nabór lutowy");
    return Answer::Xml(RecordWithData(TitledPage("_sio", "Raport SIO - uczniowie", body), dane));
}

namespace SZK_LOCAL
{
// The texts of a dictionary's entries by their ids (an empty text for a
// NULL one), as a join on the entry's id and group gives them.
std::unordered_map<std::int64_t, std::string> DictionaryTexts(Context& ctx, const char* dictionary)
{
    std::unordered_map<std::int64_t, std::string> out;
    Query q(ctx, "SELECT ID_PARAMETR, WARTOSC_TEKST FROM PARAMETR WHERE GRUPA = ?");
    q.bind(1, std::string(dictionary));
    while (q.step())
        out[q.integer(0)] = q.isNull(1) ? std::string() : q.text(1);
    return out;
}

// The year of a stored day (either form DayToIso reads, the same checks),
// empty when it is no such day.
std::string_view BirthYear(std::string_view text)
{
    const auto digits = [&](std::size_t pos, std::size_t count, int& value)
    {
        value = 0;
        for (std::size_t i = pos; i < pos + count; ++i)
        {
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    std::size_t yearAt = 0;
    if (text.size() >= 10 && text[2] == '-' && text[5] == '-')
    {
        if (!digits(0, 2, d) || !digits(3, 2, m) || !digits(6, 4, y))
            return {};
        yearAt = 6;
    }
    else if (text.size() >= 10 && text[4] == '-' && text[7] == '-')
    {
        if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d))
            return {};
    }
    else
        return {};
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok() || y < 1900)
        return {};
    return text.substr(yearAt, 4);
}

// A table of the rows written, inside an element of that name.
void AppendTable(std::string& out, std::string_view name, const Answer& table,
                 std::string_view attributes = {})
{
    constexpr std::string_view open = "<DATA>", close = "</DATA>";
    out += '<';
    out += name;
    out += attributes;
    out += '>';
    const std::size_t at = out.size();
    table.appendData(out);
    const std::string_view data = std::string_view(out).substr(at);
    if (data.starts_with(open) && data.size() >= open.size() + close.size())
    {
        out.resize(out.size() - close.size());
        out.erase(at, open.size());
    }
    out += "</";
    out += name;
    out += '>';
}
} // namespace SZK_LOCAL

Answer RaportSioNauczyciele(Context& ctx, const Request& req)
{
    const Tree tree = LoadTree(ctx);
    const std::int64_t group = RequireGroup(ctx, req, tree);
    const bool withPage = RequireFlag(req, "HTML", 1, "1") == 1;
    // The two dictionaries are read once, not joined to every teacher.
    const auto sexes = SZK_LOCAL::DictionaryTexts(ctx, "PLEC");
    const auto grades = SZK_LOCAL::DictionaryTexts(ctx, "N_AWANS");
    // Of a group, the teachers of its tree's elements and its members' are
    // read through the categories' indexes, not every teacher.
    std::set<std::int64_t> inGroup;
    std::string ofGroup;
    if (group != 0)
    {
        std::string ids;
        for (const auto& [id, element] : tree)
            if (InTree(tree, id, group))
                ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        const std::string members =
            "SELECT g.ID_KLIENT FROM KLIENT_GRUPA g WHERE g.DATA_DO = '' AND g.ID_KATEGORIA IN (" + ids + ")";
        Query g(ctx, members);
        while (g.step())
            inGroup.insert(g.integer(0));
        ofGroup = " AND (k.ID_KATEGORIA IN (" + ids + ") OR k.ID_KLIENT IN (" + members + "))";
    }
    // A database file's order PL is the engine's own: the rows are sorted
    // here, without the statement's sorting of whole rows; the server sorts
    // by its collation.
    const bool sortHere = !ctx.db().isServer();
    Query q(ctx,
            std::string("SELECT k.ID_KLIENT, o.PESEL, o.NAZWISKO, o.IMIE, o.DATA_URODZENIA, o.PLEC, "
                        "n.STOPIEN_AWANSU, k.ID_KATEGORIA FROM NAUCZYCIEL n JOIN KLIENT k ON k.ID_KLIENT "
                        "= n.ID_KLIENT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.STATUS = 1") +
                ofGroup +
                (sortHere ? "" : " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT"));
    const auto text = [](const std::unordered_map<std::int64_t, std::string>& dictionary, const Query& row,
                         int column) -> std::string_view
    {
        if (row.isNull(column))
            return {};
        const auto found = dictionary.find(row.integer(column));
        return found == dictionary.end() ? std::string_view() : std::string_view(found->second);
    };
    struct Teacher
    {
        std::int64_t id = 0;
        std::string pesel, surname, name, born;
        std::string_view sex, grade;
    };
    std::vector<Teacher> teachers;
    while (q.step())
    {
        const std::int64_t id = q.integer(0);
        if (group != 0 && !inGroup.count(id) && !InTree(tree, q.integer(7), group))
            continue;
        teachers.push_back({id, std::string(q.textView(1)), std::string(q.textView(2)),
                            std::string(q.textView(3)), std::string(SZK_LOCAL::BirthYear(q.textView(4))),
                            text(sexes, q, 5), text(grades, q, 6)});
    }
    // The rows' order: by surname, name (PL) and id; as read on the server.
    std::vector<std::uint32_t> order(teachers.size());
    std::iota(order.begin(), order.end(), 0u);
    if (sortHere)
    {
        const auto field = [&](std::string Teacher::*text)
        {
            std::vector<std::string_view> texts;
            texts.reserve(teachers.size());
            for (const Teacher& t : teachers)
                texts.push_back(t.*text);
            return PolishRanks(texts);
        };
        const std::vector<std::uint32_t> surnames = field(&Teacher::surname), names = field(&Teacher::name);
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b)
                  {
                      return std::tie(surnames[a], names[a], teachers[a].id, a) <
                             std::tie(surnames[b], names[b], teachers[b].id, b);
                  });
    }
    // Both tables are written from the sorted rows; the page's rows are kept
    // only for the page.
    TableWriter census(Columns({"PESEL", "PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}, 4));
    TableWriter listed(Columns({"NAZWISKO", "IMIE", "PESEL", "PLEC", "ROK_URODZENIA", "STOPIEN_AWANSU"}, 6));
    std::vector<Row> shown;
    // A teacher of two rows comes twice in a row: the order ends with the id.
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        const Teacher& t = teachers[order[i]];
        if (i > 0 && teachers[order[i - 1]].id == t.id)
            continue;
        const std::string_view censusCells[] = {t.pesel, t.sex, t.born, t.grade};
        census.row(censusCells);
        const std::string_view listedCells[] = {t.surname, t.name, t.pesel, t.sex, t.born, t.grade};
        listed.row(listedCells);
        if (withPage)
            shown.push_back({t.surname, t.name, t.pesel, std::string(t.sex), t.born, std::string(t.grade)});
    }
    // The census the request dialog would choose today: March to August
    // the March one.
    const int month = MonthOf(TodayText());
    const std::string groupText = group == 0 ? std::string("cała szkoła") : CategoryPathText(ctx, group);
    std::string page;
    if (withPage)
    {
        std::string body = "<p>Grupa: " + HtmlEscape(groupText) + "</p>";
        body +=
            shown.empty()
                ? std::string("<p>Brak nauczycieli</p>")
                : HtmlTable(
                      {{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Płeć"}, {"Rok urodzenia"}, {"Stopień awansu"}},
                      shown);
        page = TitledPage("sio_nauczyciele", "Raport SIO - nauczyciele", body);
    }
    const Answer censusTable = census.finish(), listedTable = listed.finish();
    // Room for the whole record and the answer's element around it.
    std::string record;
    record.reserve(page.size() + page.size() / 8 + censusTable.dataSize() + listedTable.dataSize() +
                   groupText.size() + 256);
    record += "<REKORD><HTML>";
    AppendXmlEscaped(record, page);
    record += "</HTML><DANE><DATA_RAPORTU DATA=\"";
    AppendXmlEscaped(record, MakeCensus(month >= 3 && month <= 8, 0).text);
    record += "\"/>";
    SZK_LOCAL::AppendTable(record, "N1", censusTable);
    record += "</DANE>";
    // The page's rows for a list view of them, in the page's order.
    SZK_LOCAL::AppendTable(record, "LISTA", listedTable, " GRUPA=\"" + XmlEscape(groupText) + "\"");
    record += "</REKORD>";
    return Answer::Xml(std::move(record));
}

const Handler kHandlers[] = {
    {"RAPORT", "SIO", &RaportSio, kRead | RightOf(kRightSioPupilsSchool, kRightSioPupilsGroup)},
    {"RAPORT", "SIO_NAUCZYCIELE", &RaportSioNauczyciele,
     kRead | RightOf(kRightSioTeachersSchool, kRightSioTeachersGroup)},
};
const Registrar kReg(kHandlers);

} // namespace
} // namespace szk::engine
