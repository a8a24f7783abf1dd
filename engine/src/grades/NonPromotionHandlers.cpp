// The non-promotion marks of a group's pupils in the promotion period and
// the retention report of a group.
#include "core/ChangeCounters.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgBadMark = "Niepoprawna wartość braku promocji";
constexpr const char* kMsgNotLearner = "Brak promocji dotyczy tylko uczniów";
constexpr const char* kMsgBadPeriod = "Niepoprawny okres szkolny";
constexpr std::size_t kMostPupils = 100000;
// Deepest level of subgroups followed (a guard against loops).
constexpr int kMaxDepth = 1000;
constexpr std::int64_t kAutumnBase = 100000;
constexpr std::int64_t kSpringBase = 200000;

std::int64_t SchoolYear(Context& ctx)
{
    return TextToInt(GlobalParameter(ctx, "Rok_szkolny"));
}

std::int64_t StrictValue(const Request& e, const char* name)
{
    std::int64_t v = 0;
    if (!ParseStrictInteger(e.attr(name), v))
        throw EngineError(std::string("Niepoprawna wartość pola ") + name);
    return v;
}

// The group and its subgroups with their depth below it, parents first.
std::vector<std::pair<std::int64_t, int>> GroupTree(Context& ctx, std::int64_t group)
{
    std::vector<std::pair<std::int64_t, int>> out{{group, 0}};
    std::set<std::int64_t> seen{group};
    Query q(ctx,
            "SELECT ID_KATEGORIA FROM KATEGORIA WHERE WYZEJ = ? AND ID_KATEGORIA <> WYZEJ AND PRZESTRZEN = "
            "'GRUPA' ORDER BY ID_KATEGORIA");
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        if (out[i].second >= kMaxDepth)
            continue;
        q.statement().reset();
        q.bind(1, out[i].first);
        while (q.step())
            if (seen.insert(q.integer(0)).second)
                out.emplace_back(q.integer(0), out[i].second + 1);
    }
    return out;
}

// PROMOCJA TYP_AKCJI="LISTA_OSOB" ID_KATEGORIA [PROMOWANI]: the active
// learners of the group and its subgroups with their mark of this school
// year and the repetition flags of their additional data; PROMOWANI="0"
// leaves out those whose promotion is saved. ZMIANA_NR, on every row, is the
// listed marks' counter that their save names.
Answer ListaOsob(Context& ctx, const Request& req)
{
    std::vector<Value> binds{Value(SchoolYear(ctx))};
    std::vector<Value> groups;
    for (const auto& [g, depth] : GroupTree(ctx, req.attrInt("ID_KATEGORIA")))
        groups.emplace_back(g);
    std::string sql =
        "SELECT k.ID_KLIENT AS ID_KLIENT, o.IMIE AS IMIE, o.NAZWISKO AS NAZWISKO, o.PESEL AS PESEL, "
        "coalesce(b.BRAK_PROMOCJI, 0) AS BRAK_PROMOCJI, max(coalesce(b.ZMIANA_NR, 0)) OVER () AS ZMIANA_NR, "
        "coalesce((SELECT max(d.ZGODA_POWTARZANIE) FROM "
        "DANE_DOD d "
        "WHERE d.ID_KLIENT = k.ID_KLIENT), 0) AS ZGODA_POWTARZANIE, coalesce((SELECT max(d.POWTARZA_ROK) "
        "FROM "
        "DANE_DOD d WHERE d.ID_KLIENT = k.ID_KLIENT), 0) AS POWTARZA_ROK FROM KLIENT k JOIN OSOBA o ON "
        "o.ID_OSOBA = k.ID_DANE LEFT JOIN SZK_BRAK_PROMOCJI b ON b.ID_KLIENT = k.ID_KLIENT AND b.ID_OKRES = "
        "?1 "
        "WHERE k.STATUS = 1 AND k.TYP IN (" +
        KindSqlList(kLearnerKinds) + ") AND k.ID_KATEGORIA IN (";
    for (std::size_t i = 0; i < groups.size(); ++i)
        sql += (i ? ", ?" : "?") + std::to_string(i + 2);
    sql += ")";
    binds.insert(binds.end(), groups.begin(), groups.end());
    if (req.has("PROMOWANI") && req.attrInt("PROMOWANI") == 0)
        sql += " AND NOT EXISTS (SELECT 1 FROM SZK_PROMOCJA p WHERE p.ID_KLIENT = k.ID_KLIENT AND p.ID_OKRES "
               "= ?1 "
               "AND p.COFNIETA = 0)";
    sql += " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_KLIENT";
    Query q(ctx, sql);
    q.bindAll(binds);
    return TableFromQuery(q);
}

// The counter of the marks of these learners in the year: the highest number
// their rows took. Every save hands all its rows one new number, so any save
// of one of them since moves it. On a server the rows stay locked.
std::string MarksCounter(Context& ctx, const std::vector<std::int64_t>& clients, std::int64_t year)
{
    Query q(ctx, std::string("SELECT ZMIANA_NR FROM SZK_BRAK_PROMOCJI WHERE ID_KLIENT = ? AND ID_OKRES = ?") +
                     (ctx.db().isServer() ? " FOR UPDATE" : ""));
    std::int64_t most = 0;
    for (std::int64_t client : clients)
    {
        q.statement().reset();
        q.bind(1, client).bind(2, year);
        if (q.step())
            most = std::max(most, q.integer(0));
    }
    return std::to_string(most);
}

// PROMOCJA TYP_AKCJI="BRAK_PROMOCJI_ZAPIS" ZMIANA_NR with KLIENT ID_KLIENT
// BRAK_PROMOCJI (0, 1 or 2) children: the learners' marks of this school
// year, refused whole when a mark of one of them was saved since the list
// was read (ZMIANA_NR as the list answered it). Right 1397 or 1401
// ("Definicja promocji").
Answer BrakPromocjiZapis(Context& ctx, const Request& req)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        std::none_of(std::begin(kRightsNonPromotion), std::end(kRightsNonPromotion),
                     [&](std::int64_t r) { return OperatorHasRight(ctx, s.operatorId, r); }))
        throw EngineError(kMsgNoRight);
    const std::vector<Request> pupils = req.children("KLIENT");
    if (pupils.size() > kMostPupils)
        throw EngineError("Zbyt wiele osób");
    const std::int64_t year = SchoolYear(ctx);
    if (req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    std::vector<std::int64_t> clients;
    clients.reserve(pupils.size());
    for (const Request& p : pupils)
        clients.push_back(StrictValue(p, "ID_KLIENT"));
    if (MarksCounter(ctx, clients, year) != req.attr(kChangeCounter))
        throw EngineError(kMsgChangedByAnother);
    const std::int64_t counter = NextChangeNumber(ctx, "SZK_BRAK_PROMOCJI");
    Query learner(ctx,
                  "SELECT 1 FROM KLIENT WHERE ID_KLIENT = ? AND TYP IN (" + KindSqlList(kLearnerKinds) + ")");
    Query clear(ctx, "DELETE FROM SZK_BRAK_PROMOCJI WHERE ID_KLIENT = ? AND ID_OKRES = ?");
    Query add(ctx, "INSERT INTO SZK_BRAK_PROMOCJI (ID_KLIENT, ID_OKRES, BRAK_PROMOCJI, DATA_WPISU, WPISAL, "
                   "ZMIANA_NR) VALUES (?, ?, ?, ?, ?, ?)");
    const std::string now = NowText();
    for (const Request& p : pupils)
    {
        ctx.checkStop();
        const std::int64_t client = StrictValue(p, "ID_KLIENT");
        const std::int64_t mark = StrictValue(p, "BRAK_PROMOCJI");
        if (mark < 0 || mark > 2)
            throw EngineError(kMsgBadMark);
        learner.statement().reset();
        learner.bind(1, client);
        if (!learner.step())
            throw EngineError(kMsgNotLearner);
        clear.statement().reset();
        clear.bind(1, client).bind(2, year).exec();
        add.statement().reset();
        add.bind(1, client)
            .bind(2, year)
            .bind(3, mark)
            .bind(4, now)
            .bind(5, s.operatorId)
            .bind(6, counter)
            .exec();
    }
    return Answer::Ok();
}

// PROMOCJA TYP_AKCJI="RAPORT_PRZEZYWALNOSC" ID_KATEGORIA ID_OKRES
// POZIOM_ROZW: of the learners who were active in the group's subtree when
// the school period began, how many are active now; one row per group down
// to POZIOM_ROZW levels below it, each counting its whole subtree.
Answer RaportPrzezywalnosc(Context& ctx, const Request& req)
{
    const std::int64_t code = req.attrInt("ID_OKRES");
    const bool autumn = code > kAutumnBase && code < kSpringBase;
    const bool spring = code > kSpringBase && code < kSpringBase + kAutumnBase;
    if (!autumn && !spring)
        throw EngineError(kMsgBadPeriod);
    const std::int64_t year = code % kAutumnBase;
    // A school year of four digits.
    if (year < 1000)
        throw EngineError(kMsgBadPeriod);
    const std::string start = autumn ? std::to_string(year) + "-09-01" : std::to_string(year + 1) + "-02-01";
    const std::int64_t root = req.attrInt("ID_KATEGORIA");
    const int level = int(std::clamp<std::int64_t>(req.attrInt("POZIOM_ROZW", 1), 0, 10));

    // Each group's row: the group itself down to the level, else its
    // ancestor at the level.
    const auto tree = GroupTree(ctx, root);
    std::map<std::int64_t, std::int64_t> rowOf;
    std::map<std::int64_t, std::int64_t> parentOf;
    {
        Query up(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        for (const auto& [g, depth] : tree)
        {
            up.statement().reset();
            up.bind(1, g);
            parentOf[g] = up.step() ? up.integer(0) : 0;
            rowOf[g] = depth <= level ? g : rowOf[parentOf[g]];
        }
    }
    struct Counts
    {
        std::int64_t atStart = 0, now = 0;
    };
    std::map<std::int64_t, Counts> counts;
    // Every learner's last entry of the group history on the start day.
    Query q(
        ctx,
        "SELECT h.ID_KATEGORIA AS ID_KATEGORIA, k.STATUS AS STATUS FROM SZK_KLIENT_KTG h JOIN KLIENT k ON "
        "k.ID_KLIENT = h.ID_KLIENT WHERE h.DATA_OD <= ?1 AND h.STATUS = 1 AND k.TYP IN (" +
            KindSqlList(kLearnerKinds) +
            ") AND NOT EXISTS (SELECT 1 FROM SZK_KLIENT_KTG n WHERE n.ID_KLIENT = h.ID_KLIENT AND "
            "n.DATA_OD <= ?1 AND (n.DATA_OD > h.DATA_OD OR (n.DATA_OD = h.DATA_OD AND n.ID_OKRES > "
            "h.ID_OKRES)))");
    q.bind(1, start);
    while (q.step())
    {
        const auto row = rowOf.find(q.integer("ID_KATEGORIA"));
        if (row == rowOf.end())
            continue;
        // A row counts its whole subtree: the learner adds to the row and
        // to every row above it.
        for (std::int64_t g = row->second;; g = rowOf[parentOf[g]])
        {
            ++counts[g].atStart;
            if (q.integer("STATUS") == 1)
                ++counts[g].now;
            if (g == root || !rowOf.count(parentOf[g]))
                break;
        }
    }
    std::vector<Row> rows;
    for (const auto& [g, depth] : tree)
    {
        if (depth > level)
            continue;
        const Counts c = counts[g];
        const std::string share =
            c.atStart == 0 ? std::string("-") : std::to_string((c.now * 1000 / c.atStart + 5) / 10) + "%";
        rows.push_back({std::string(std::size_t(depth) * 2, ' ') + CategoryPathText(ctx, g),
                        std::to_string(c.atStart), std::to_string(c.now), share});
    }
    const std::string title = "Przeżywalność";
    const std::string period =
        std::to_string(year) + "/" + std::to_string(year + 1) + (autumn ? " jesienny" : " wiosenny");
    std::string body = "<p>" + HtmlEscape(CategoryPathText(ctx, root)) + ", " + HtmlEscape(period) + "</p>";
    body += HtmlTable({{"Grupa"}, {"Aktywnych na początku okresu"}, {"Nadal aktywnych"}, {"Przeżywalność"}},
                      rows);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"PROMOCJA", "LISTA_OSOB", &ListaOsob, kRead | RightOf(kRightsNonPromotion[0], kRightsNonPromotion[1])},
    {"PROMOCJA", "BRAK_PROMOCJI_ZAPIS", &BrakPromocjiZapis,
     kWrite | Counted(RightOf(kRightsNonPromotion[0], kRightsNonPromotion[1]), "SZK_BRAK_PROMOCJI")},
    {"PROMOCJA", "RAPORT_PRZEZYWALNOSC", &RaportPrzezywalnosc, kRead | RightOf(kRightRetentionReport)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
