// Control reports of the learners' records: the active learners and
// candidates without a group (RAPORT TYP="NIEPRZYPISANI") and the persons
// active in more than one learner record (RAPORT TYP="KONTROLA_WYSTAPIEN",
// the whole school or one group with its sub-groups), the same PESEL
// counting as the same person; with NAGLOWEK="1" the page's heading alone.
#include "core/DomainCodes.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>

namespace szk::engine
{
namespace
{
constexpr std::int64_t kActive = 1;
constexpr std::int64_t kCandidate = 11;

// The groups of clients that name no category (0 or one gone): the
// clients' groups stepped through one seek of the categories' index each.
std::vector<std::int64_t> GroupsOfNoCategory(Context& ctx)
{
    Query q(ctx, "WITH RECURSIVE g(ID) AS (SELECT min(ID_KATEGORIA) FROM KLIENT UNION ALL SELECT (SELECT "
                 "min(x.ID_KATEGORIA) FROM KLIENT x WHERE x.ID_KATEGORIA > g.ID) FROM g WHERE g.ID IS NOT "
                 "NULL) SELECT g.ID FROM g WHERE g.ID IS NOT NULL AND (g.ID = 0 OR NOT EXISTS (SELECT 1 FROM "
                 "KATEGORIA c WHERE c.ID_KATEGORIA = g.ID))");
    std::vector<std::int64_t> groups;
    while (q.step())
        groups.push_back(q.integer(0));
    return groups;
}

Answer RaportNieprzypisani(Context& ctx, const Request&)
{
    // Only the learners of those groups are read, by group, status and kind
    // in the categories' index, with the groups as values (a server's
    // planner sees how few rows they hold), and each one's person by its
    // key: not the groups' clients of other kinds, nor every person.
    const std::vector<std::int64_t> groups = GroupsOfNoCategory(ctx);
    std::vector<Row> rows;
    if (!groups.empty())
    {
        std::string select = "SELECT x.NAZWISKO, x.IMIE, x.PESEL, x.TYP, x.STATUS FROM (SELECT k.ID_KLIENT, "
                             "k.TYP, k.STATUS";
        for (const char* column : {"ID_OSOBA", "NAZWISKO", "IMIE", "PESEL"})
            select += std::string(", (SELECT o.") + column +
                      " FROM OSOBA o WHERE o.ID_OSOBA = k.ID_DANE) AS " + column;
        Query q(ctx, select + " FROM KLIENT k WHERE k.ID_KATEGORIA IN (" + CategoryMarks(groups.size()) +
                         ") AND k.STATUS IN (?, ?) AND k.TYP IN (" + KindSqlList(kLearnerKinds) +
                         ")) x WHERE x.ID_OSOBA IS NOT NULL ORDER BY x.NAZWISKO, x.IMIE, x.ID_KLIENT");
        int mark = 1;
        for (const std::int64_t group : groups)
            q.bind(mark++, group);
        q.bind(mark++, kActive).bind(mark, kCandidate);
        while (q.step())
            rows.push_back({q.text(0), q.text(1), q.text(2), ClientKindName(q.integer(3)),
                            LearnerStatusName(q.integer(4))});
    }
    const std::string body =
        (rows.empty() ? std::string("<p>Brak uczniów nieprzypisanych do grupy.</p>")
                      : HtmlTable({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Typ"}, {"Status"}}, rows));
    return Answer::Html(HtmlPage("Uczniowie nieprzypisani do grupy", body));
}

constexpr const char* kNoneRepeated = "<p>Brak wielokrotnych wystąpień aktywnych uczniów.</p>";

// The person records (ids) that may have several learner records: those of
// several clients, and those of a PESEL of several person records (texts
// equal in both back ends' orders only when the same, so equal ones are
// neighbours); more than that is left to the query that counts the active
// learners.
std::vector<std::int64_t> PersonsOfSeveralRecords(Context& ctx)
{
    std::vector<std::int64_t> out;
    {
        Query q(ctx, "SELECT ID_DANE FROM KLIENT ORDER BY ID_DANE");
        std::int64_t last = 0;
        bool first = true;
        for (std::int64_t n = 0; q.step(); ++n)
        {
            if (n % 4096 == 0)
                ctx.checkStop();
            const std::int64_t id = q.integer(0);
            if (!first && id == last && (out.empty() || out.back() != id))
                out.push_back(id);
            last = id;
            first = false;
        }
    }
    {
        Query q(ctx, "SELECT PESEL, ID_OSOBA FROM OSOBA WHERE PESEL > '' ORDER BY PESEL");
        std::string last;
        std::int64_t lastPerson = 0;
        bool taken = false;
        for (std::int64_t n = 0; q.step(); ++n)
        {
            if (n % 4096 == 0)
                ctx.checkStop();
            const std::string_view pesel = q.textView(0);
            const std::int64_t person = q.integer(1);
            if (!last.empty() && last == pesel)
            {
                if (!taken)
                    out.push_back(lastPerson);
                out.push_back(person);
                taken = true;
            }
            else
                taken = false;
            last.assign(pesel);
            lastPerson = person;
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Answer RaportKontrolaWystapien(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_GRUPA", 0);
    if (group < 0)
        throw EngineError("Niepoprawna grupa");
    const std::string title = "Wielokrotne wystąpienia aktywnych uczniów";
    // The page's heading alone, shown while its rows are made.
    if (req.attrInt("NAGLOWEK", 0) == 1)
        return Answer::Html(HtmlPage(title, ""));
    ctx.progress("Wyszukiwanie uczniów aktywnych w kilku zapisach");
    // The records counted: active learners, of the group's tree when one is named.
    const std::string key =
        "CASE WHEN o.PESEL <> '' THEN 'P' || o.PESEL ELSE 'D' || CAST(k.ID_DANE AS TEXT) END AS OSOBA_KLUCZ";
    std::string active = "SELECT k.ID_KLIENT, k.ID_KATEGORIA, o.NAZWISKO, o.IMIE, o.PESEL, " + key +
                         " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.STATUS = ?1 AND " +
                         GroupTreeClientsSql(ctx, "k", kLearnerKinds, group);
    // Of the whole school only the clients of the persons that may be
    // counted twice are read: a person record of several clients, or one of
    // a PESEL of several person records. Both are found in one ordered pass
    // over each index, neighbours compared.
    if (group == 0)
    {
        const std::vector<std::int64_t> persons = PersonsOfSeveralRecords(ctx);
        if (persons.empty())
            return Answer::Html(HtmlPage(title, kNoneRepeated));
        std::string ids;
        for (std::int64_t id : persons)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        active =
            "SELECT k.ID_KLIENT, k.ID_KATEGORIA, o.NAZWISKO, o.IMIE, o.PESEL, " + key +
            " FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE +k.STATUS = ?1 AND +k.TYP IN (" +
            KindSqlList(kLearnerKinds) + ") AND k.ID_DANE IN (" + ids + ")";
    }
    Query q(ctx, "WITH a AS (" + active +
                     ") SELECT a.NAZWISKO, a.IMIE, a.PESEL, a.ID_KATEGORIA FROM a WHERE a.OSOBA_KLUCZ IN "
                     "(SELECT OSOBA_KLUCZ FROM a GROUP BY OSOBA_KLUCZ HAVING COUNT(*) > 1) "
                     "ORDER BY a.NAZWISKO, a.IMIE, a.OSOBA_KLUCZ, a.ID_KLIENT");
    q.bind(1, kActive);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), CategoryPathText(ctx, q.integer(3))});
    const std::string body = rows.empty() ? std::string(kNoneRepeated)
                                          : HtmlTable({{"Nazwisko"}, {"Imię"}, {"PESEL"}, {"Grupa"}}, rows);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"RAPORT", "NIEPRZYPISANI", &RaportNieprzypisani, kRead | RightOf(kRightUnassignedPupils)},
    {"RAPORT", "KONTROLA_WYSTAPIEN", &RaportKontrolaWystapien,
     kRead | RightOf(kRightRepeatedActivePupils, kRightGroupRepeatedPupils, kRightWardGroupRepeated)},
};

const Registrar kRegistrar(kHandlers);
} // namespace
} // namespace szk::engine
