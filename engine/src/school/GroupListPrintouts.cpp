// Printed group lists. A learner is on the list of a group at a day when
// the group or one of its subgroups is the learner's current group, or a
// membership of KLIENT_GRUPA lasting on that day; a learner admitted after
// the day is not on it yet.
#include "school/GroupListPrintouts.h"

#include "core/CommandOutline.h"
#include "core/HandlerSupport.h"
#include "core/PolishCollation.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace szk::engine
{

// Builds the HTML printouts of a group's learners and decides which search requests are meant as
// one. IsGroupListPrintout is the test; GroupListPrintout then turns the request into a
// GroupListQuery, and GroupListFind runs one SQL query whose rows become GroupListPerson records,
// filtered by the caller's textMatch. The records are gathered into blocks, one for the whole list
// or one per group, and the blocks hold pointers into the vector of rows, which must therefore
// stay unchanged until the page is written. Columns are small functions over a person, so one
// table writer serves the pupil, ward, resident and register lists.
std::string_view GroupListPerson::value(std::string_view column) const
{
    static const std::pair<const char*, std::string GroupListPerson::*> kColumns[] = {
        {"NAZWISKO", &GroupListPerson::surname},     {"IMIE", &GroupListPerson::firstName},
        {"PESEL", &GroupListPerson::pesel},          {"INDEKS1", &GroupListPerson::album},
        {"INDEKS3", &GroupListPerson::bookNumber},   {"A_ULICA", &GroupListPerson::street},
        {"A_MIEJSCOWOSC", &GroupListPerson::city},   {"NAZWISKO_PANIENSKIE", &GroupListPerson::maidenName},
        {"STAT_OPIS", &GroupListPerson::statusNote}, {"EMAIL", &GroupListPerson::email},
        {"TELEFON", &GroupListPerson::phone},
    };
    // The view returned points into this person's own string, so it holds only while the person
    // lives and the field is not changed.
    for (const auto& [name, member] : kColumns)
        if (column == name)
            return this->*member;
    return {};
}

namespace
{

constexpr int kGroupListSplit = 5; // one block per subgroup

// The attribute wins over the child element of the same name, the same precedence
// IsGroupListPrintout uses; the two must agree, or a request could be taken for one kind and
// printed as another.
std::int64_t GroupListKind(const Request& req)
{
    if (req.has("RODZAJ_LISTY"))
        return req.attrInt("RODZAJ_LISTY");
    return TextToInt(req.childValue("RODZAJ_LISTY"));
}

bool GroupListIsRegister(const Request& req)
{
    return req.attr("REJESTROWA") == "1";
}

// Empty texts are dropped before conversion, so an empty list element does not turn into a
// criterion of its own.
std::vector<std::int64_t> GroupListInts(const std::vector<std::string>& texts)
{
    std::vector<std::int64_t> out;
    for (const std::string& t : texts)
        if (!t.empty())
            out.push_back(TextToInt(t));
    return out;
}

// A day criterion: "" when empty or no valid day (a partly typed date does
// not narrow the list).
std::string GroupListDayCriterion(std::string_view text)
{
    std::optional<std::string> day = DayToIso(text);
    return day ? *day : std::string();
}

// Criteria of one list as GroupListFind needs them: days are already in ISO form, so the SQL can
// compare them as text, and an empty or zero member adds no condition.
struct GroupListQuery
{
    std::vector<std::int64_t> kinds;    // of the command's kinds
    std::vector<std::int64_t> statuses; // none: any status
    std::int64_t category = 0;          // 0: every group
    std::string day;                    // ISO day the list is valid for
    std::string admitted, born;         // ISO days, empty: any
};

// Reads the criteria in each form they may be sent in. A bad list day is an error because the
// whole list depends on it, while a bad admission or birth day is dropped by
// GroupListDayCriterion.
GroupListQuery GroupListQueryOf(const Request& req, KindSet kinds)
{
    GroupListQuery s;
    s.kinds = GroupListInts(req.childList("TYPY", "TYP"));
    if (s.kinds.empty() && !req.childValue("TYP").empty())
        s.kinds.push_back(TextToInt(req.childValue("TYP")));
    // The kinds sent are passed through SearchedKinds with the command's own kinds, so what
    // follows must read s.kinds and not the request.
    s.kinds = SearchedKinds(std::move(s.kinds), kinds);
    s.statuses = GroupListInts(req.childList("STATUSY", "STATUS"));
    // Statuses may also come as STATUS elements with a WARTOSC attribute; these are added to the
    // ones read from the list, not put in their place.
    for (const Request& st : req.children("STATUS"))
        if (!st.attr("WARTOSC").empty())
            s.statuses.push_back(TextToInt(st.attr("WARTOSC")));
    s.category = TextToInt(req.childValue("ID_KATEGORIA"));
    const std::string day = req.attr("DATA_AKT");
    // A missing or empty DATA_AKT means today, so s.day is set whenever this function returns.
    if (day.empty())
        s.day = TodayText();
    else if (std::optional<std::string> iso = DayToIso(day))
        s.day = *iso;
    else
        throw EngineError("Niepoprawna data aktualności listy");
    s.admitted = GroupListDayCriterion(req.childValue("DATA1"));
    s.born = GroupListDayCriterion(req.childValue("DATA_URODZENIA"));
    return s;
}

// Writes the placeholders of an IN list and appends the values to binds in the same step. Each
// number is the size of binds after its value went in: with two values already bound, {10, 16}
// gives "?3,?4". The function returns an empty text for no values, so callers test for that first
// to keep "IN ()" out of the SQL.
std::string GroupListIn(const std::vector<std::int64_t>& values, std::vector<Value>& binds)
{
    std::string out;
    for (std::int64_t v : values)
    {
        binds.push_back(Value(v));
        out += (out.empty() ? "?" : ",?") + std::to_string(binds.size());
    }
    return out;
}

// The rows of the list, one per learner and group it is found in, by name;
// a learner's current group comes before its other memberships.
std::vector<GroupListPerson> GroupListFind(Context& ctx, const GroupListQuery& s,
                                           const std::function<bool(const GroupListPerson&)>& textMatch)
{
    // The day is bound first because the fixed SQL text names it ?1; the category, when there is
    // one, must come next as ?2. Later conditions take their numbers from binds.size(), so they
    // can be left out or reordered freely.
    std::vector<Value> binds{Value(s.day)};
    std::string groups, members;
    if (s.category != 0)
    {
        // The recursive part collects the group and its descendants. UNION rather than UNION ALL
        // drops groups already found, so a loop of parents ends instead of running forever.
        binds.push_back(Value(s.category));
        groups = "sub(ID) AS (SELECT CAST(?2 AS BIGINT) UNION SELECT c.ID_KATEGORIA FROM KATEGORIA c JOIN "
                 "sub ON c.WYZEJ = "
                 "sub.ID), ";
    }
    const char* inGroups = s.category != 0 ? " AND ID_KATEGORIA IN (SELECT ID FROM sub)" : "";
    // The current group from KLIENT is taken whatever the day, and KLIENT_GRUPA adds the
    // memberships whose first and last days, both inclusive, enclose ?1. UNION merges a membership
    // equal to the current group, so a client and group pair comes out once. Cutting the stored
    // dates to ten characters leaves the ISO day, which sorts as text in date order.
    std::string sql =
        "WITH RECURSIVE " + groups +
        "member(ID_KLIENT, ID_KATEGORIA) AS (SELECT ID_KLIENT, ID_KATEGORIA FROM KLIENT WHERE 1 = 1" +
        inGroups +
        " UNION SELECT ID_KLIENT, ID_KATEGORIA FROM KLIENT_GRUPA WHERE (DATA_OD = '' OR "
        "substr(DATA_OD, 1, 10) <= ?1) AND (DATA_DO = '' OR substr(DATA_DO, 1, 10) >= ?1)" +
        inGroups +
        ") SELECT k.ID_KLIENT AS ID_KLIENT, m.ID_KATEGORIA AS ID_KATEGORIA, k.STATUS AS STATUS, "
        "o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, o.PESEL AS PESEL, o.DATA_URODZENIA AS DATA_URODZENIA, "
        "o.MIEJSCE_URODZENIA AS MIEJSCE_URODZENIA, o.A_KOD AS A_KOD, o.A_MIEJSCOWOSC AS A_MIEJSCOWOSC, "
        "o.A_ULICA AS A_ULICA, o.A_NR_DOMU AS A_NR_DOMU, o.A_NR_LOKALU AS A_NR_LOKALU, k.INDEKS1 AS INDEKS1, "
        "k.INDEKS3 AS INDEKS3, k.DATA1 AS DATA1, o.NAZWISKO_PANIENSKIE AS NAZWISKO_PANIENSKIE, "
        "k.OPIS AS OPIS, o.EMAIL AS EMAIL, "
        "o.TELEFON AS TELEFON FROM member m JOIN KLIENT k ON k.ID_KLIENT = m.ID_KLIENT JOIN OSOBA o ON "
        "o.ID_OSOBA = k.ID_DANE WHERE (k.DATA1 = '' OR substr(k.DATA1, 1, 10) <= ?1)";
    // Of a group, the kinds' "+" keeps a planner from walking every client of
    // the kinds instead of the group's members.
    if (!s.kinds.empty())
        sql += std::string(s.category != 0 ? " AND +k.TYP IN (" : " AND k.TYP IN (") +
               GroupListIn(s.kinds, binds) + ")";
    if (!s.statuses.empty())
        sql += " AND k.STATUS IN (" + GroupListIn(s.statuses, binds) + ")";
    if (!s.admitted.empty())
    {
        binds.push_back(Value(s.admitted));
        sql += " AND substr(k.DATA1, 1, 10) = ?" + std::to_string(binds.size());
    }
    if (!s.born.empty())
    {
        binds.push_back(Value(s.born));
        sql += " AND substr(o.DATA_URODZENIA, 1, 10) = ?" + std::to_string(binds.size());
    }
    // The comparison m.ID_KATEGORIA <> k.ID_KATEGORIA is false, and so sorts first, for the
    // current group. The unsplit list relies on this order, as it keeps the first row of each
    // client.
    sql +=
        " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT, m.ID_KATEGORIA <> k.ID_KATEGORIA, "
        "m.ID_KATEGORIA";
    Query q(ctx, sql);
    q.bindAll(binds);
    std::vector<GroupListPerson> rows;
    std::size_t n = 0;
    while (q.step())
    {
        // Tests for a stop once in 1024 rows, when the low ten bits of the counter are zero.
        if ((++n & 1023) == 0)
            ctx.checkStop();
        GroupListPerson p;
        p.client = q.integer("ID_KLIENT");
        p.group = q.integer("ID_KATEGORIA");
        p.status = q.integer("STATUS");
        // The table holds addresses of fields of this very p, so it has to be built anew for each
        // row.
        const std::pair<std::string*, const char*> texts[] = {{&p.surname, "NAZWISKO"},
                                                              {&p.firstName, "IMIE"},
                                                              {&p.pesel, "PESEL"},
                                                              {&p.born, "DATA_URODZENIA"},
                                                              {&p.birthPlace, "MIEJSCE_URODZENIA"},
                                                              {&p.postCode, "A_KOD"},
                                                              {&p.city, "A_MIEJSCOWOSC"},
                                                              {&p.street, "A_ULICA"},
                                                              {&p.house, "A_NR_DOMU"},
                                                              {&p.flat, "A_NR_LOKALU"},
                                                              {&p.album, "INDEKS1"},
                                                              {&p.bookNumber, "INDEKS3"},
                                                              {&p.admitted, "DATA1"},
                                                              {&p.maidenName, "NAZWISKO_PANIENSKIE"},
                                                              {&p.statusNote, "OPIS"},
                                                              {&p.email, "EMAIL"},
                                                              {&p.phone, "TELEFON"}};
        for (const auto& [field, name] : texts)
            *field = q.text(name);
        // The text criteria run only after all fields are filled, since the callback may ask for
        // any of them through value().
        if (textMatch(p))
            rows.push_back(std::move(p));
    }
    return rows;
}

// Joins the address parts without stray separators. Street Lipowa, house 5, flat 2, code 00-001
// and city Warszawa give "Lipowa 5/2, 00-001 Warszawa"; without a street the city takes its place,
// as in "Zalesie 7, 05-500". A flat without a house number is left out.
std::string GroupListAddress(const GroupListPerson& p)
{
    std::string place = p.street.empty() ? p.city : p.street;
    if (!p.house.empty())
        place += (place.empty() ? "" : " ") + p.house + (p.flat.empty() ? "" : "/" + p.flat);
    std::string town = p.postCode;
    // The city is added here only when a street was given, because otherwise it already stands in
    // front of the house number.
    if (!p.street.empty() && !p.city.empty())
        town += (town.empty() ? "" : " ") + p.city;
    // At most one of the two parts has text here, so plain joining returns it without a comma.
    if (place.empty() || town.empty())
        return place + town;
    return place + ", " + town;
}

// One column of the table: its heading and the function that takes the cell's text from a person.
// The table writer escapes that text, so the function must not return markup.
struct GroupListColumn
{
    const char* caption;
    std::function<std::string(const GroupListPerson&)> value; // plain text
};

// One table of the printout. The persons are not owned; they point into the rows found by
// GroupListFind, and a learner may stand in several blocks of a split list.
struct GroupListBlock
{
    std::int64_t group = 0;
    std::string label;
    std::vector<const GroupListPerson*> persons;
};

// Names of groups as the list shows them: the path below the listed group,
// the listed group by its own name, the whole path when the list has no group.
class GroupListLabels
{
public:
    GroupListLabels(Context& ctx, std::int64_t listed) : ctx_(ctx), listed_(listed)
    {
        if (listed != 0)
            listedPath_ = CategoryPathText(ctx, listed);
    }

    const std::string& listedPath() const { return listedPath_; }

    // Works out each label once and keeps it. The returned reference stays good while further
    // labels are added, since std::map does not move its elements. With "A/B" listed, group
    // "A/B/C" becomes "C" and the listed group itself "B"; with no listed group the whole path
    // "A/B/C" is kept.
    const std::string& of(std::int64_t group)
    {
        auto it = labels_.find(group);
        if (it != labels_.end())
            return it->second;
        std::string label;
        if (group == 0)
            label = "Bez grupy";
        else
        {
            label = CategoryPathText(ctx_, group);
            // When the path has no slash, rfind finds nothing and the whole text is kept.
            if (group == listed_)
                label = label.substr(label.rfind('/') == std::string::npos ? 0 : label.rfind('/') + 1);
            else if (!listedPath_.empty() && label.compare(0, listedPath_.size() + 1, listedPath_ + "/") == 0)
                label.erase(0, listedPath_.size() + 1);
        }
        return labels_.emplace(group, std::move(label)).first->second;
    }

private:
    Context& ctx_;
    std::int64_t listed_;
    std::string listedPath_;
    std::map<std::int64_t, std::string> labels_;
};

// The first column is the running number, written here and not through its value function, which
// is null; hence the inner loop starts at 1. Numbering begins again at 1 in each table. Cell
// values are escaped, while captions go out as they are and must be plain literals.
std::string GroupListTable(const std::vector<GroupListColumn>& columns,
                           const std::vector<const GroupListPerson*>& persons)
{
    std::string out = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\r\n<tr>";
    for (const GroupListColumn& c : columns)
        out += std::string("<th>") + c.caption + "</th>";
    out += "</tr>\r\n";
    std::size_t lp = 0;
    for (const GroupListPerson* p : persons)
    {
        out += "<tr><td align=\"right\">" + std::to_string(++lp) + ".</td>";
        for (std::size_t i = 1; i < columns.size(); ++i)
        {
            const std::string v = HtmlEscape(columns[i].value(*p));
            out += "<td>" + (v.empty() ? std::string("&nbsp;") : v) + "</td>";
        }
        out += "</tr>\r\n";
    }
    return out + "</table>\r\n";
}

} // namespace

// Presence of DATA_AKT decides by itself, even when it is empty, which later means today.
// Otherwise a register mark or one of the kinds 2, 5 or 6 is needed.
bool IsGroupListPrintout(const Request& req)
{
    // The three attributes found in one walk (every search asks).
    const char* kindText = nullptr;
    bool register_ = false, printed = false;
    EachAttribute(req.node(),
                  [&](const char* name, const auto& value)
                  {
                      if (name[0] == 'D' && NameIs(name, "DATA_AKT"))
                      {
                          printed = true;
                          return false;
                      }
                      if (name[0] != 'R')
                          return true;
                      // The first RODZAJ_LISTY attribute is kept; the test on the name's first
                      // letter skips the full comparison for other attributes.
                      if (!kindText && NameIs(name, "RODZAJ_LISTY"))
                          kindText = value();
                      else if (NameIs(name, "REJESTROWA"))
                          register_ = register_ || std::string_view(value()) == "1";
                      return true;
                  });
    if (printed)
        return true;
    // The child element is looked up only when no attribute gave the kind.
    const std::int64_t kind = kindText ? TextToInt(kindText) : TextToInt(req.childValue("RODZAJ_LISTY"));
    return register_ || kind == 2 || kind == kGroupListSplit || kind == 6;
}

// Reads the criteria, finds the rows, arranges them in blocks, chooses the columns and writes the
// page. Register and split are independent, so a register list can also be printed by subgroups.
Answer GroupListPrintout(Context& ctx, const Request& req, KindSet kinds,
                         const std::function<bool(const GroupListPerson&)>& textMatch)
{
    const GroupListQuery s = GroupListQueryOf(req, kinds);
    const bool reg = GroupListIsRegister(req);
    const bool split = GroupListKind(req) == kGroupListSplit;
    // The wording for wards or residents is used only when the search is for that single kind; a
    // list of mixed kinds gets the pupil wording.
    const bool wards = s.kinds.size() == 1 && s.kinds[0] == 10;
    const bool residents = s.kinds.size() == 1 && s.kinds[0] == 16;
    const bool dayFirst = OperatorWritesDayFirst(ctx);

    ctx.progress("Wczytywanie listy osób");
    const std::vector<GroupListPerson> rows = GroupListFind(ctx, s, textMatch);
    ctx.progress("Tworzenie wydruku");

    GroupListLabels labels(ctx, s.category);
    // Distinct clients: the total under a split list, and the filter against repeats in an unsplit
    // one.
    std::set<std::int64_t> clients;
    std::vector<GroupListBlock> blocks;
    if (split)
    {
        // Maps a group to its place in blocks. Places are used rather than pointers because blocks
        // grows during the loop; the sort below makes them out of date, so the map must not be
        // used after it.
        std::map<std::int64_t, std::size_t> byGroup;
        for (const GroupListPerson& p : rows)
        {
            clients.insert(p.client);
            auto [it, added] = byGroup.emplace(p.group, blocks.size());
            if (added)
                blocks.push_back({p.group, labels.of(p.group), {}});
            blocks[it->second].persons.push_back(&p);
        }
        // The listed group first, then its subgroups by name.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [&s](const GroupListBlock& a, const GroupListBlock& b)
                         {
                             if ((a.group == s.category) != (b.group == s.category))
                                 return a.group == s.category;
                             return PolishCompare(a.label, b.label) < 0;
                         });
    }
    else
    {
        // The single block exists even without rows, so blocks[0] can be read below.
        blocks.push_back({s.category, std::string(), {}});
        for (const GroupListPerson& p : rows)
            if (clients.insert(p.client).second)
                blocks[0].persons.push_back(&p);
    }

    // A combined list that gathers learners of several groups names each one's group.
    bool groupColumn = false;
    // When all groups are listed, s.category is 0 and one learner who has a group is enough to
    // bring in the column.
    if (!split)
        for (const GroupListPerson* p : blocks[0].persons)
            groupColumn = groupColumn || p->group != s.category;

    // Captured by value here and copied into the columns that use it, so those columns hold no
    // reference to it.
    auto day = [dayFirst](const std::string& stored) { return DayText(stored, dayFirst); };
    const char* book = wards ? "Nr w księdze wychowanków" : "Nr w księdze uczniów";
    std::vector<GroupListColumn> columns{{"Lp.", nullptr}};
    if (reg)
        columns.push_back({"Nazwisko i imię", [](const GroupListPerson& p)
                           { return p.surname + (p.firstName.empty() ? "" : " " + p.firstName); }});
    else
    {
        columns.push_back({"Nazwisko", [](const GroupListPerson& p) { return p.surname; }});
        columns.push_back({"Imię", [](const GroupListPerson& p) { return p.firstName; }});
    }
    // This column refers to labels, which must therefore live until the last table is written.
    if (groupColumn)
        columns.push_back({residents ? "Miejsce" : "Grupa",
                           [&labels](const GroupListPerson& p) { return labels.of(p.group); }});
    columns.push_back({"Data urodzenia", [day](const GroupListPerson& p) { return day(p.born); }});
    if (reg)
        columns.push_back({"Miejsce urodzenia", [](const GroupListPerson& p) { return p.birthPlace; }});
    columns.push_back({"PESEL", [](const GroupListPerson& p) { return p.pesel; }});
    columns.push_back({"Adres zamieszkania", [](const GroupListPerson& p) { return GroupListAddress(p); }});
    if (!residents)
        columns.push_back({book, [](const GroupListPerson& p) { return p.bookNumber; }});
    if (reg)
        columns.push_back({"Data przyjęcia", [day](const GroupListPerson& p) { return day(p.admitted); }});
    else
        columns.push_back({"Status", [](const GroupListPerson& p) { return LearnerStatusName(p.status); }});

    const std::string title = reg         ? "Lista rejestrowa"
                              : wards     ? "Lista wychowanków"
                              : residents ? "Lista mieszkańców"
                                          : "Lista uczniów";
    std::string body = std::string(residents ? "<p>Miejsce zakwaterowania: <b>" : "<p>Grupa: <b>") +
                       HtmlEscape(s.category == 0 ? std::string("wszystkie grupy") : labels.listedPath()) +
                       "</b><br>\r\nStan na dzień: <b>" + HtmlEscape(day(s.day)) + "</b></p>\r\n";
    // Returns before the tables, so an empty list shows its message instead of a heading row with
    // a count of zero.
    if (rows.empty())
        return Answer::Html(HtmlPage(title, body + "<p>Lista jest pusta.</p>"));
    for (const GroupListBlock& b : blocks)
    {
        ctx.checkStop();
        if (split)
            body += "<h2>" + HtmlEscape(b.label) + "</h2>\r\n";
        body += GroupListTable(columns, b.persons);
        body += "<p>Liczba osób: " + std::to_string(b.persons.size()) + "</p>\r\n";
    }
    // Can be less than the sum of the block counts: a learner found in two subgroups is counted in
    // both blocks but once here.
    if (split && blocks.size() > 1)
        body += "<p><b>Razem osób: " + std::to_string(clients.size()) + "</b></p>\r\n";
    return Answer::Html(HtmlPage(title, body));
}

} // namespace szk::engine
