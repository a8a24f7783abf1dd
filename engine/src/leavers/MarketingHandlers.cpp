// FORMY_REKLAMY: the marketing information of the surveys.
//   LISTA_PARAMETROW WARTOSC_INT   the active items of a type
//       (OGR_WIDOK_STATYSTYK the item's restricted statistics flag);
//   LISTA_PAR_GRUPA ID_KLIENT      the items a new person of the group is
//       asked: those of the restriction of the group or of the nearest group
//       above that has one, else every item; items of types hidden on the
//       survey never;
//   LISTA [STATUS] TYP             the group restrictions (kind 3 only);
//   ID ID_KLIENT                   the group's restriction, 0 for none;
//   ZMIEN_KOLEJNOSC ID_PARAMETR1 ID_PARAMETR2 ZMIANA_NR1 ZMIANA_NR2   two
//       types or two items of one type exchange their places, each under
//       the change counter its list was read with;
//   WYDRUK ID_PARAM_LISTA          a group restriction printed;
//   ANKIETA ID_PARAM_LISTA         a person's answers printed;
//   RAPORT ID_GRUPA ZAKRES_DAT_OD ZAKRES_DAT_DO WSZYSTKIE PODZIAL > TYPY/TYP
//       the votes per item of the chosen types;
//   RAPORT_WYBRANA ID_GRUPA ZAKRES_DAT_OD ZAKRES_DAT_DO WSZYSTKIE ID_PARAMETR
//       the persons who chose one item;
//   LISTA_ANKIET ID_GRUPA ZAKRES_DAT_OD ZAKRES_DAT_DO   the surveys stored,
//       each linked to its printout;
//   EKSPORT_DEFINICJI              the text of a file with the active types
//       and their items and the group restrictions with their items.
// The reports count the answer lists of persons stored within the range in
// the group and its subgroups; the items with the restricted statistics view
// only for an operator who sees all statistics and asks WSZYSTKIE 1.
#include "core/ChangeCounters.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "leavers/MarketingInformation.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace szk::engine
{
namespace
{
namespace SZK_LOCAL
{
// Upper limit on the distinct types one RAPORT request may choose.
constexpr std::size_t kMostTypes = 500;
// Bounds the climb in NearestRestriction, so a loop in the WYZEJ links ends with "no restriction"
// and not in an endless loop.
constexpr int kMostLevels = 64;

// A PARAMETR row of the item group. Its type is the ID_PARAMETR of a Type row, kept in
// WARTOSC_INT, and restricted is set when OPCJE is 1.
struct Item
{
    std::int64_t id = 0;
    std::string text;
    std::int64_t type = 0;
    std::int64_t order = 0;
    bool restricted = false;
};

// Also a PARAMETR row, but of the type group. OPCJE has another meaning here: 1 hides the type on
// the survey, while on an item it restricts the statistics.
struct Type
{
    std::int64_t id = 0;
    std::string text;
    std::string surveyText;
    bool hidden = false;
};

std::vector<Type> ActiveTypes(Context& ctx)
{
    std::vector<Type> types;
    Query q(ctx,
            "SELECT ID_PARAMETR, WARTOSC_TEKST, OPIS, OPCJE FROM PARAMETR WHERE GRUPA = ? AND STATUS = 1 "
            "ORDER BY ID_WLASNE, ID_PARAMETR");
    q.bind(1, kMarketingTypeGroup);
    while (q.step())
        types.push_back({q.integer(0), q.text(1), q.text(2), q.integer(3) == 1});
    return types;
}

// Items of all types come in one sequence by ID_WLASNE. Callers pick out one type at a time, which
// keeps the right order within it.
std::vector<Item> ActiveItems(Context& ctx)
{
    std::vector<Item> items;
    Query q(ctx,
            "SELECT ID_PARAMETR, WARTOSC_TEKST, WARTOSC_INT, ID_WLASNE, OPCJE FROM PARAMETR WHERE GRUPA = ? "
            "AND STATUS = 1 ORDER BY ID_WLASNE, ID_PARAMETR");
    q.bind(1, kMarketingItemGroup);
    while (q.step())
        items.push_back({q.integer(0), q.text(1), q.integer(2), q.integer(3), q.integer(4) == 1});
    return items;
}

// May hold ids of items that are no longer active, so the callers that print match them against
// ActiveItems. As a set it also makes one list count at most once per item in Raport.
std::set<std::int64_t> ListMembers(Context& ctx, std::int64_t list)
{
    std::set<std::int64_t> ids;
    Query q(ctx, "SELECT ID_PARAMETR FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?");
    q.bind(1, list);
    while (q.step())
        ids.insert(q.integer(0));
    return ids;
}

// Looks at the group alone, without its parents. Should a group have several active restrictions,
// the one with the lowest id is used; 0 means none. For this kind of list ID_KLIENT holds a group,
// not a person.
std::int64_t RestrictionOf(Context& ctx, std::int64_t group)
{
    Query q(ctx, "SELECT ID_PARAM_LISTA FROM PARAM_LISTA WHERE ID_KLIENT = ? AND TYP = ? AND STATUS = 1 "
                 "ORDER BY ID_PARAM_LISTA");
    q.bind(1, group).bind(2, kGroupRestrictionListKind);
    return q.step() ? q.integer(0) : 0;
}

// The restriction of the group or of the nearest group above with one.
std::int64_t NearestRestriction(Context& ctx, std::int64_t group)
{
    // Example: group 12 has no restriction and lies under group 5, which has list 40. The first
    // pass moves up to 5 and the second returns 40. A group without a row, or with WYZEJ 0, ends
    // the loop.
    for (int level = 0; group > 0 && level < kMostLevels; ++level)
    {
        if (std::int64_t list = RestrictionOf(ctx, group))
            return list;
        Query up(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        up.bind(1, group);
        group = up.step() ? up.integer(0) : 0;
    }
    return 0;
}

// The kind tells what owner is: a group for a restriction, a person for an answer list.
struct StoredList
{
    std::int64_t kind = 0;
    std::int64_t owner = 0;
    std::string description;
};

// Accepts an active list of any kind, so each caller has to check the kind before it prints.
StoredList ReadList(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT TYP, ID_KLIENT, OPIS FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ? AND STATUS = 1");
    q.bind(1, id);
    if (!q.step())
        throw EngineError("Nie znaleziono listy parametrów");
    return {q.integer(0), q.integer(1), q.text(2)};
}

// The types with the members of a list among their items, as HTML.
std::string ListBody(Context& ctx, std::int64_t list)
{
    const std::set<std::int64_t> members = ListMembers(ctx, list);
    const std::vector<Item> items = ActiveItems(ctx);
    std::string body;
    for (const Type& type : ActiveTypes(ctx))
    {
        std::string rows;
        for (const Item& item : items)
        {
            if (item.type == type.id && members.contains(item.id))
                rows += "<li>" + HtmlEscape(item.text) + "</li>";
        }
        // A type with none of its items on the list is left out, heading included. If nothing
        // remains, a notice is returned in place of an empty page.
        if (!rows.empty())
            body += "<h3>" + HtmlEscape(type.text) + "</h3><ul>" + rows + "</ul>";
    }
    return body.empty() ? "<p>Brak zaznaczonych informacji</p>" : body;
}

// The range and group of a report, with the restricted items' visibility.
struct Scope
{
    // Group 0 stands for the whole school, and an empty from or to leaves that end of the range
    // open; AnswersSql tests for exactly these values.
    std::int64_t group = 0;
    std::string from, to;
    bool all = false;
};

Scope ReadScope(Context& ctx, const Request& req)
{
    Scope s;
    s.group = req.attrInt("ID_GRUPA");
    if (!RequestDayRange(req, s.from, s.to))
        throw EngineError("Niepoprawna data zakresu");
    // Days are compared as text, here and against d.DATA in AnswersSql, which is right only while
    // both are written year first and with fixed width. An open end skips the check.
    if (!s.from.empty() && !s.to.empty() && s.from > s.to)
        throw EngineError("Data początkowa zakresu jest późniejsza niż końcowa");
    // Asking for all items without the right is no error here: the flag stays false and the
    // restricted items are left out.
    s.all = req.attrInt("WSZYSTKIE") == 1 && SeesAllStatistics(ctx);
    return s;
}

// The answer lists in scope (l, with d their day and c their person) and
// further tables joined; parameters ?1 group, ?2 from, ?3 to.
std::string AnswersSql(std::string_view columns, std::string_view joins = {}, std::string_view more = {})
{
    // Starts at the group and adds the groups below it step by step. UNION drops groups already
    // found, so a loop in WYZEJ cannot run forever. The numbered parameters let one bound value
    // serve several tests. The column, join and tail texts go into the SQL as they are, so pass
    // only fixed text there and bind values; an extra condition must start with " AND".
    return "WITH RECURSIVE sub(ID) AS (SELECT CAST(?1 AS BIGINT) UNION SELECT k.ID_KATEGORIA FROM KATEGORIA "
           "k "
           "JOIN sub ON k.WYZEJ = sub.ID) SELECT " +
           std::string(columns) +
           " FROM PARAM_LISTA l JOIN ANKIETA_DZIEN d ON d.ID_PARAM_LISTA = l.ID_PARAM_LISTA JOIN KLIENT c ON "
           "c.ID_KLIENT = l.ID_KLIENT " +
           std::string(joins) + " WHERE l.TYP IN (" + std::to_string(kSurveyAnswerListKind) + ", " +
           std::to_string(kTakenAnswerListKind) +
           ") AND l.STATUS = 1 AND (?1 = 0 OR c.ID_KATEGORIA IN (SELECT ID FROM sub)) AND (?2 = '' OR d.DATA "
           ">= ?2) "
           "AND (?3 = '' OR d.DATA <= ?3)" +
           std::string(more);
}

struct Answered
{
    std::int64_t list = 0;
    std::int64_t person = 0;
    std::string day;
};

std::vector<Answered> AnswersInScope(Context& ctx, const Scope& s)
{
    std::vector<Answered> lists;
    // Ordered by day and then by list id, which gives surveys of the same day a fixed order.
    Query q(ctx,
            AnswersSql("l.ID_PARAM_LISTA, l.ID_KLIENT, d.DATA", {}, " ORDER BY d.DATA, l.ID_PARAM_LISTA"));
    q.bind(1, s.group).bind(2, s.from).bind(3, s.to);
    while (q.step())
    {
        ctx.checkStop();
        lists.push_back({q.integer(0), q.integer(1), q.text(2)});
    }
    return lists;
}

// Returns finished HTML with the group path already escaped, so callers must not escape it again.
// An open end shows as "...", and with both ends open the range is left out.
std::string ScopeText(Context& ctx, const Scope& s)
{
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string text = s.group != 0 ? "Grupa: " + HtmlEscape(CategoryPathText(ctx, s.group)) : "Cała szkoła";
    if (!s.from.empty() || !s.to.empty())
        text += ", od " + (s.from.empty() ? std::string("...") : DayText(s.from, dayFirst)) + " do " +
                (s.to.empty() ? std::string("...") : DayText(s.to, dayFirst));
    return "<p>" + text + "</p>";
}

// "12,5%" of votes among all (exact to a tenth, rounded half up).
std::string Share(std::int64_t votes, std::int64_t all)
{
    // With no surveys in scope the division below would be by zero.
    if (all <= 0)
        return "0,0%";
    // Works in tenths of a percent; adding half the divisor before the whole-number division
    // rounds half up. Example: 1 vote of 16 is 6.25%, (2000 + 16) / 32 gives 63, printed as
    // "6,3%".
    const std::int64_t tenths = (votes * 2000 + all) / (2 * all);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + "%";
}

// The share is taken of the surveys, not of the votes, so the column can add up to more than 100%
// when people chose several items. The rows point into the caller's item vector, which must stay
// alive and unchanged meanwhile.
std::string VotesTable(const std::vector<std::pair<const Item*, std::int64_t>>& rows, std::int64_t surveys)
{
    std::string t =
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Lp.</th><th>Informacja</th>"
        "<th>Liczba głosów</th><th>Udział</th></tr>";
    int n = 0;
    for (const auto& [item, votes] : rows)
        t += "<tr><td>" + std::to_string(++n) + "</td><td>" + HtmlEscape(item->text) +
             "</td><td align=\"right\">" + std::to_string(votes) + "</td><td align=\"right\">" +
             Share(votes, surveys) + "</td></tr>";
    return t + "</table>";
}

} // namespace SZK_LOCAL

// Counts votes for every item first and only then picks what to show. The rows come from the
// active items and not from the votes, so an item nobody chose still appears, with 0.
Answer Raport(Context& ctx, const Request& req)
{
    const SZK_LOCAL::Scope scope = SZK_LOCAL::ReadScope(ctx, req);
    const bool split = req.attrInt("PODZIAL") == 1;
    std::set<std::int64_t> chosen;
    for (const Request& types : req.children())
    {
        if (types.name() != "TYPY")
            continue;
        for (const Request& t : types.children())
        {
            // Tested before the insert, so once 500 distinct types are held, one more entry is
            // refused even if it repeats a chosen type.
            if (chosen.size() >= SZK_LOCAL::kMostTypes)
                throw EngineError("Zbyt wiele typów informacji");
            chosen.insert(t.attrInt("ID_PARAMETR"));
        }
    }
    if (chosen.empty())
        throw EngineError("Nie zaznaczono żadnego typu informacji");
    const std::vector<SZK_LOCAL::Item> items = SZK_LOCAL::ActiveItems(ctx);
    std::map<std::int64_t, std::int64_t> votes;
    const std::vector<SZK_LOCAL::Answered> lists = SZK_LOCAL::AnswersInScope(ctx, scope);
    for (const SZK_LOCAL::Answered& a : lists)
    {
        // Runs one query per answer list, so the time grows with the number of surveys in scope.
        // Restricted and inactive items are counted too, and are dropped when the rows are built.
        for (std::int64_t id : SZK_LOCAL::ListMembers(ctx, a.list))
            ++votes[id];
    }
    std::string body =
        SZK_LOCAL::ScopeText(ctx, scope) + "<p>Liczba ankiet: " + std::to_string(lists.size()) + "</p>";
    // The one place where the restricted items are held back; both layouts below go through it.
    auto shown = [&](const SZK_LOCAL::Item& item)
    { return chosen.contains(item.type) && (scope.all || !item.restricted); };
    // Must stay a strict comparison: with >= the sort's requirements would be broken for equal
    // votes.
    auto byVotes = [](const auto& a, const auto& b) { return a.second > b.second; };
    if (split)
    {
        // One table per chosen type, in the order of the types. The shares are still of all
        // surveys in scope, not only of those with an answer of that type.
        for (const SZK_LOCAL::Type& type : SZK_LOCAL::ActiveTypes(ctx))
        {
            if (!chosen.contains(type.id))
                continue;
            std::vector<std::pair<const SZK_LOCAL::Item*, std::int64_t>> rows;
            for (const SZK_LOCAL::Item& item : items)
                if (item.type == type.id && shown(item))
                    rows.emplace_back(&item, votes[item.id]);
            // A stable sort keeps items with equal votes in their ID_WLASNE order.
            std::stable_sort(rows.begin(), rows.end(), byVotes);
            body += "<h3>" + HtmlEscape(type.text) + "</h3>" +
                    SZK_LOCAL::VotesTable(rows, std::int64_t(lists.size()));
        }
    }
    else
    {
        // Without the split, items of all chosen types compete in one ranking.
        std::vector<std::pair<const SZK_LOCAL::Item*, std::int64_t>> rows;
        for (const SZK_LOCAL::Item& item : items)
            if (shown(item))
                rows.emplace_back(&item, votes[item.id]);
        std::stable_sort(rows.begin(), rows.end(), byVotes);
        body += SZK_LOCAL::VotesTable(rows, std::int64_t(lists.size()));
    }
    return Answer::Html(HtmlPage("Informacje marketingowe - rozkład głosów", body));
}

Answer RaportWybrana(Context& ctx, const Request& req)
{
    const SZK_LOCAL::Scope scope = SZK_LOCAL::ReadScope(ctx, req);
    const std::int64_t id = req.attrInt("ID_PARAMETR");
    // STATUS is not tested, so an item that is no longer active can still be reported on. The
    // group test keeps out ids of other parameters, since PARAMETR holds more than marketing
    // items.
    Query item(ctx, "SELECT WARTOSC_TEKST, OPCJE FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA = ?");
    item.bind(1, id).bind(2, kMarketingItemGroup);
    if (!item.step())
        throw EngineError("Wybierz informację marketingową, której ma dotyczyć raport");
    // Raport leaves a restricted item out, but here the item is the whole report, so the request
    // is refused. It needs both WSZYSTKIE 1 and the right to all statistics.
    if (item.integer(1) == 1 && !scope.all)
        throw EngineError(kMsgNoRight);
    const std::string title = item.text(0);
    // The join to PARAM_LISTA_POZ with ?4 keeps only the lists that contain the item. OSOBA is
    // joined as optional, so a survey whose person has no data row is still listed and counted.
    Query q(ctx, SZK_LOCAL::AnswersSql(
                     "o.NAZWISKO, o.IMIE, c.ID_KATEGORIA, d.DATA",
                     "JOIN PARAM_LISTA_POZ i ON i.ID_PARAM_LISTA = l.ID_PARAM_LISTA LEFT JOIN OSOBA o ON "
                     "o.ID_OSOBA = c.ID_DANE",
                     " AND i.ID_PARAMETR = ?4 ORDER BY o.NAZWISKO, o.IMIE, d.DATA"));
    q.bind(1, scope.group).bind(2, scope.from).bind(3, scope.to).bind(4, id);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // The rows are collected before the page is begun, because their number decides between the
    // table and the notice. One row is one survey, so a person with two matching surveys appears
    // twice.
    std::string rows;
    int n = 0;
    while (q.step())
    {
        ctx.checkStop();
        rows += "<tr><td>" + std::to_string(++n) + "</td><td>" + HtmlEscape(q.text(0)) + "</td><td>" +
                HtmlEscape(q.text(1)) + "</td><td>" + HtmlEscape(CategoryPathText(ctx, q.integer(2))) +
                "</td><td>" + DayText(q.text(3), dayFirst) + "</td></tr>";
    }
    std::string body = SZK_LOCAL::ScopeText(ctx, scope) + "<p>Informacja: " + HtmlEscape(title) + "</p>";
    if (n == 0)
        body += "<p>Brak ankiet z wybraną informacją</p>";
    else
        body += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Lp.</th><th>Nazwisko</th>"
                "<th>Imię</th><th>Grupa</th><th>Data ankiety</th></tr>" +
                rows + "</table><p>Razem: " + std::to_string(n) + "</p>";
    return Answer::Html(HtmlPage("Informacje marketingowe - zestawienie dla wybranej informacji", body));
}

Answer ListaAnkiet(Context& ctx, const Request& req)
{
    SZK_LOCAL::Scope scope = SZK_LOCAL::ReadScope(ctx, req);
    // Sorted by day, then by name; the list id settles the order of surveys that agree in all of
    // these.
    Query q(ctx, SZK_LOCAL::AnswersSql("l.ID_PARAM_LISTA, o.NAZWISKO, o.IMIE, c.ID_KATEGORIA, d.DATA",
                                       "LEFT JOIN OSOBA o ON o.ID_OSOBA = c.ID_DANE",
                                       " ORDER BY d.DATA, o.NAZWISKO, o.IMIE, l.ID_PARAM_LISTA"));
    q.bind(1, scope.group).bind(2, scope.from).bind(3, scope.to);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::string rows;
    int n = 0;
    while (q.step())
    {
        ctx.checkStop();
        // The link carries the id of the answer list, not of the person, so each of a person's
        // surveys opens its own printout.
        rows += "<tr><td>" + std::to_string(++n) + "</td><td>" + DayText(q.text(4), dayFirst) + "</td><td>" +
                HtmlEscape(q.text(1)) + "</td><td>" + HtmlEscape(q.text(2)) + "</td><td>" +
                HtmlEscape(CategoryPathText(ctx, q.integer(3))) +
                "</td><td><a href=\"DANE_ANKIETY?ID=" + std::to_string(q.integer(0)) +
                "\">Ankieta</a></td></tr>";
    }
    std::string body = SZK_LOCAL::ScopeText(ctx, scope);
    body +=
        n == 0
            ? std::string("<p>Brak ankiet</p>")
            : "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>Lp.</th><th>Data ankiety</th>"
              "<th>Nazwisko</th><th>Imię</th><th>Grupa</th><th></th></tr>" +
                  rows + "</table>";
    return Answer::Html(HtmlPage("Informacje marketingowe - lista ankiet", body));
}

Answer ListaParametrow(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_PARAMETR, WARTOSC_TEKST, OPCJE, ID_WLASNE, ZMIANA_NR FROM PARAMETR WHERE "
                 "GRUPA = ? AND WARTOSC_INT = ? AND STATUS = 1 ORDER BY ID_WLASNE, ID_PARAMETR");
    q.bind(1, kMarketingItemGroup).bind(2, req.attrInt("WARTOSC_INT"));
    std::vector<Row> rows;
    // The values must stand in the order of the columns declared below. OPCJE is passed on as
    // stored under the name OGR_WIDOK_STATYSTYK.
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    // The counters an exchange of two items' places names.
    return Answer::Table({{"ID_PARAMETR", kTypeInteger},
                          {"WARTOSC_TEKST"},
                          {"OGR_WIDOK_STATYSTYK", kTypeInteger},
                          {"ID_WLASNE", kTypeInteger},
                          {kChangeCounter, kTypeInteger}},
                         rows);
}

Answer ListaParGrupa(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KLIENT");
    const std::int64_t list = SZK_LOCAL::NearestRestriction(ctx, group);
    const std::set<std::int64_t> members =
        list != 0 ? SZK_LOCAL::ListMembers(ctx, list) : std::set<std::int64_t>();
    const std::vector<SZK_LOCAL::Item> items = SZK_LOCAL::ActiveItems(ctx);
    std::vector<Row> rows;
    for (const SZK_LOCAL::Type& type : SZK_LOCAL::ActiveTypes(ctx))
    {
        if (type.hidden)
            continue;
        for (const SZK_LOCAL::Item& item : items)
        {
            // The test is on list, not on members: with no restriction every item passes, while a
            // restriction without any items lets none through.
            if (item.type == type.id && (list == 0 || members.contains(item.id)))
                rows.push_back({std::to_string(item.id), item.text, std::to_string(item.type),
                                std::to_string(item.order)});
        }
    }
    return Answer::Table({{"ID_PARAMETR", kTypeInteger},
                          {"WARTOSC_TEKST"},
                          {"WARTOSC_INT", kTypeInteger},
                          {"ID_WLASNE", kTypeInteger}},
                         rows);
}

Answer Lista(Context& ctx, const Request& req)
{
    Query q(ctx,
            "SELECT ID_PARAM_LISTA, ID_KLIENT, OPIS FROM PARAM_LISTA WHERE TYP = ? AND (? = 0 OR STATUS = ?) "
            "ORDER BY ID_PARAM_LISTA");
    // Status 0, the filter for "any", turns the condition off. The value is bound twice because
    // each plain ? is a parameter of its own.
    const std::int64_t status = req.attrInt("STATUS");
    q.bind(1, kGroupRestrictionListKind).bind(2, status).bind(3, status);
    std::vector<std::pair<std::string, Row>> rows;
    while (q.step())
    {
        std::string path = CategoryPathText(ctx, q.integer(1));
        rows.push_back({path, {q.text(0), path, q.text(2)}});
    }
    // The path is put together in code, so SQL cannot sort by it. The comparison goes by bytes,
    // not by Polish alphabetical order; restrictions with the same path keep their id order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> table;
    for (auto& r : rows)
        table.push_back(std::move(r.second));
    return Answer::Table({{"ID_PARAM_LISTA", kTypeInteger}, {"SCIEZKA"}, {"OPIS"}}, table);
}

// Writes the types with their items first and the restrictions after them, which then name items
// by ID alone. Restricted items and hidden types are exported too, each marked by its flag.
Answer EksportDefinicji(Context& ctx, const Request&)
{
    const std::vector<SZK_LOCAL::Item> items = SZK_LOCAL::ActiveItems(ctx);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<INFORMACJE_MARKETINGOWE>\r\n";
    for (const SZK_LOCAL::Type& type : SZK_LOCAL::ActiveTypes(ctx))
    {
        ctx.checkStop();
        out += " <TYP ID=\"" + std::to_string(type.id) + "\" NAZWA=\"" + XmlEscape(type.text) +
               "\" ANKIETA=\"" + XmlEscape(type.surveyText) + "\" UKRYTY=\"" + (type.hidden ? "1" : "0") +
               "\">\r\n";
        for (const SZK_LOCAL::Item& item : items)
            if (item.type == type.id)
                out += "  <POZYCJA ID=\"" + std::to_string(item.id) + "\" NAZWA=\"" + XmlEscape(item.text) +
                       "\" OGR_WIDOK_STATYSTYK=\"" + (item.restricted ? "1" : "0") + "\"/>\r\n";
        out += " </TYP>\r\n";
    }
    // Only active restrictions are exported. Unlike RestrictionOf, which takes the first one of a
    // group, this writes each of them if a group has several.
    Query lists(ctx, "SELECT ID_PARAM_LISTA, ID_KLIENT, OPIS FROM PARAM_LISTA WHERE TYP = ? AND STATUS = 1 "
                     "ORDER BY ID_KLIENT, ID_PARAM_LISTA");
    lists.bind(1, kGroupRestrictionListKind);
    while (lists.step())
    {
        ctx.checkStop();
        const std::set<std::int64_t> members = SZK_LOCAL::ListMembers(ctx, lists.integer(0));
        out += " <OGRANICZENIE ID_GRUPA=\"" + std::to_string(lists.integer(1)) + "\" GRUPA=\"" +
               XmlEscape(CategoryPathText(ctx, lists.integer(1))) + "\" OPIS=\"" + XmlEscape(lists.text(2)) +
               "\">\r\n";
        // Goes through the active items and not the members, so inactive items drop out and the
        // rest follow ID_WLASNE.
        for (const SZK_LOCAL::Item& item : items)
            if (members.count(item.id) != 0)
                out += "  <POZYCJA ID=\"" + std::to_string(item.id) + "\"/>\r\n";
        out += " </OGRANICZENIE>\r\n";
    }
    return Answer::Text(out + "</INFORMACJE_MARKETINGOWE>\r\n");
}

Answer Wydruk(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_PARAM_LISTA");
    const SZK_LOCAL::StoredList list = SZK_LOCAL::ReadList(ctx, id);
    // ReadList takes any kind, and WYDRUK and ANKIETA ask for different rights. Without this test
    // a person's answers could be printed with the right to survey definitions.
    if (list.kind != kGroupRestrictionListKind)
        throw EngineError("Lista nie jest definicją ankiety grupy");
    std::string body = "<p>Grupa: " + HtmlEscape(CategoryPathText(ctx, list.owner)) + "</p>";
    if (!list.description.empty())
        body += "<p>Opis: " + HtmlEscape(list.description) + "</p>";
    return Answer::Html(HtmlPage("Definicja ankiety dla grupy", body + SZK_LOCAL::ListBody(ctx, id)));
}

Answer Ankieta(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_PARAM_LISTA");
    const SZK_LOCAL::StoredList list = SZK_LOCAL::ReadList(ctx, id);
    // The counterpart of the test in Wydruk: only the two kinds of answer lists pass, never a
    // group restriction.
    if (list.kind != kSurveyAnswerListKind && list.kind != kTakenAnswerListKind)
        throw EngineError("Lista nie jest ankietą osoby");
    // Starts from KLIENT, so a person without an OSOBA row still gives a row; the name line is
    // left out only if the client is missing.
    Query who(ctx,
              "SELECT o.NAZWISKO, o.IMIE FROM KLIENT c LEFT JOIN OSOBA o ON o.ID_OSOBA = c.ID_DANE WHERE "
              "c.ID_KLIENT = ?");
    who.bind(1, list.owner);
    std::string body;
    if (who.step())
        body += "<p>" + HtmlEscape(who.text(0) + " " + who.text(1)) + "</p>";
    // If the list has several day rows, the one stored first is printed; with none the line is
    // left out.
    Query day(ctx, "SELECT DATA FROM ANKIETA_DZIEN WHERE ID_PARAM_LISTA = ? ORDER BY ID_ANKIETA_DZIEN");
    day.bind(1, id);
    if (day.step())
        body += "<p>Data ankiety: " + DayText(day.text(0), OperatorWritesDayFirst(ctx)) + "</p>";
    return Answer::Html(HtmlPage("Ankieta - informacje marketingowe", body + SZK_LOCAL::ListBody(ctx, id)));
}

Answer Id(Context& ctx, const Request& req)
{
    // Gives the group's own restriction only. A group that inherits one from above gets 0 here,
    // although LISTA_PAR_GRUPA applies the inherited one.
    return Answer::Id(SZK_LOCAL::RestrictionOf(ctx, req.attrInt("ID_KLIENT")));
}

// Swaps the ID_WLASNE values of two rows. Everything that can refuse the request comes before the
// transaction: both rows exist, they share a list, and their counters are unchanged.
Answer ZmienKolejnosc(Context& ctx, const Request& req)
{
    struct Placed
    {
        std::string group;
        std::int64_t type = 0;
        std::int64_t order = 0;
    };
    // Takes only active rows of a marketing group, so this request cannot reorder other parameters
    // kept in PARAMETR.
    auto read = [&](std::int64_t id)
    {
        Query q(ctx,
                "SELECT GRUPA, WARTOSC_INT, ID_WLASNE FROM PARAMETR WHERE ID_PARAMETR = ? AND STATUS = 1");
        q.bind(1, id);
        if (!q.step() || !IsMarketingGroup(q.text(0)))
            throw EngineError("Nie znaleziono informacji marketingowej");
        return Placed{q.text(0), q.integer(1), q.integer(2)};
    };
    const std::int64_t first = req.attrInt("ID_PARAMETR1");
    const std::int64_t second = req.attrInt("ID_PARAMETR2");
    Placed a = read(first);
    Placed b = read(second);
    // For items WARTOSC_INT is their type and must agree, as order has meaning only within one
    // type. For two types the group alone decides.
    if (a.group != b.group || (a.group == kMarketingItemGroup && a.type != b.type))
        throw EngineError("Zamieniane pozycje należą do różnych list");
    // Stands before the shortcut for equal ids, so the counters are checked even when there is
    // nothing to swap.
    RequireExchangedUnchanged(ctx, req, "PARAMETR", "ID_PARAMETR");
    if (first == second)
        return Answer::Ok();
    Transaction tx(ctx);
    // Equal order numbers would not move: the group is numbered afresh first.
    if (a.order == b.order)
    {
        // The ids are gathered before any update, because the query sorts by the very column that
        // the updates change.
        std::vector<std::int64_t> ids;
        // Takes in the whole group, inactive rows and, for items, all types. Old order and id
        // decide the new numbers, so the visible sequence stays: 3, 3, 5 become 1, 2, 3.
        Query all(ctx, "SELECT ID_PARAMETR FROM PARAMETR WHERE GRUPA = ? ORDER BY ID_WLASNE, ID_PARAMETR");
        all.bind(1, a.group);
        while (all.step())
            ids.push_back(all.integer(0));
        std::int64_t n = 0;
        for (std::int64_t id : ids)
        {
            Query u(ctx, "UPDATE PARAMETR SET ID_WLASNE = ? WHERE ID_PARAMETR = ?");
            u.bind(1, ++n).bind(2, id).exec();
        }
        // Both still hold the old equal numbers, so without reading them again the swap would put
        // the two rows back on one number.
        a = read(first);
        b = read(second);
    }
    // Both new numbers are fixed before the first update, so no spare value is needed. With orders
    // 2 and 5 the first row gets 5 and the second 2.
    for (const auto& [id, order] : {std::pair{first, b.order}, std::pair{second, a.order}})
    {
        Query u(ctx, "UPDATE PARAMETR SET ID_WLASNE = ? WHERE ID_PARAMETR = ?");
        u.bind(1, order).bind(2, id).exec();
    }
    tx.commit();
    return Answer::Ok();
}

constexpr AccessRule kDefinitions = RightOf(kRightMarketingInfo);
constexpr AccessRule kVotes = RightOf(kRightMarketingVotes, kRightMarketingVotesGroup,
                                      kRightMarketingVotesFlat, kRightMarketingVotesFlatGroup);

// Ties each operation name to its function and to the access it needs, so a new operation needs a
// line here. ZMIEN_KOLEJNOSC is the only one that writes and the only one under a change counter,
// that of PARAMETR.
const Handler kHandlers[] = {
    {"FORMY_REKLAMY", "LISTA_PARAMETROW", &ListaParametrow,
     kRead | RightOf(kRightMarketingInfo, kRightMarketingChosenItem)},
    // Asked by every window that saves a new person.
    {"FORMY_REKLAMY", "LISTA_PAR_GRUPA", &ListaParGrupa, kRead | AnyOperator()},
    {"FORMY_REKLAMY", "LISTA", &Lista, kRead | kDefinitions},
    {"FORMY_REKLAMY", "ID", &Id, kRead | RightOf(kRightMarketingInfo, kRightMarketingSurveyDefinition)},
    {"FORMY_REKLAMY", "WYDRUK", &Wydruk,
     kRead | RightOf(kRightMarketingInfo, kRightMarketingSurveyDefinition)},
    {"FORMY_REKLAMY", "ANKIETA", &Ankieta, kRead | RightOf(kRightPupilDataView, kRightPupilDataEdit)},
    {"FORMY_REKLAMY", "RAPORT", &Raport, kRead | kVotes},
    {"FORMY_REKLAMY", "RAPORT_WYBRANA", &RaportWybrana, kRead | RightOf(kRightMarketingChosenItem)},
    {"FORMY_REKLAMY", "LISTA_ANKIET", &ListaAnkiet, kRead | RightOf(kRightMarketingSurveyList)},
    {"FORMY_REKLAMY", "ZMIEN_KOLEJNOSC", &ZmienKolejnosc, kWrite | Counted(kDefinitions, "PARAMETR")},
    {"FORMY_REKLAMY", "EKSPORT_DEFINICJI", &EksportDefinicji,
     kRead | RightOf(kRightMarketingDefinitionExport)},
};

// Its constructor takes the table while static objects are set up, so it has to stay below
// kHandlers, which is then initialised first.
const Registrar kRegistrar(kHandlers);

} // namespace
} // namespace szk::engine
