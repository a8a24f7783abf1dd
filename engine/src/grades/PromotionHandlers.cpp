// Moves of learners between groups and the promotion of a group: the whole
// group's save runs in the one transaction of its command (a stop or an
// error leaves nothing), and every promoted pupil keeps its group history as
// it was before, so that the undo puts back exactly that state.
#include "core/RightNumbers.h"
#include "grades/PromotionSupport.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNotLearnerRecord = "Przeniesienie dotyczy tylko uczniów i wychowanków";
constexpr const char* kMsgNoTargetGroup = "Nie znaleziono grupy docelowej";
constexpr const char* kMsgSameGroup = "Aktualna grupa i grupa docelowa są takie same";
// Says where the target is chosen: the group's data, its "Promocja" page.
constexpr const char* kMsgNoTransition = "Dla grupy nie określono grupy docelowej promocji. Określa się ją w "
                                         "danych grupy (Edycja), na zakładce „Promocja”.";
constexpr const char* kMsgNoPromotionRule =
    "Dla grupy wybrano brak promocji - nie wykonywana jest żadna operacja";
constexpr const char* kMsgNobodyToPromote = "W grupie nie ma uczniów do promocji";
constexpr const char* kMsgBadPromotionDate = "Niepoprawna data promocji";
constexpr const char* kMsgFuturePromotion = "Data promocji nie może być późniejsza niż data bieżąca";
constexpr const char* kMsgNoPromotion = "Brak zapisu promocji ucznia w bieżącym okresie szkolnym";
constexpr const char* kMsgChangedSince =
    "Dane ucznia zmieniono po zapisie promocji - cofnięcie zapisu nie jest możliwe";
constexpr const char* kMsgBadRange = "Data końcowa musi być późniejsza lub taka sama jak data początkowa";

constexpr std::int64_t kStatusGraduate = Code(LearnerStatus::Graduate);
// Deepest level of subgroups followed (a guard against loops).
constexpr int kMaxDepth = 1000;

// Promotion kinds of a group (TYP_POWIAZANIA).
enum PromotionKind : std::int64_t
{
    kSameBranch = 1,
    kAnyGroup = 2,
    kGraduateStays = 3,
    kGraduateMoves = 4,
    kNoPromotion = 5,
};

// The school year in force (the year it starts in): the promotion period.
std::int64_t SchoolYear(Context& ctx)
{
    return TextToInt(GlobalParameter(ctx, "Rok_szkolny"));
}

std::string YearText(std::int64_t year)
{
    return std::to_string(year) + "/" + std::to_string(year + 1);
}

bool IsGroup(Context& ctx, std::int64_t category)
{
    Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA' AND WYZEJ <> 0");
    q.bind(1, category);
    return q.step();
}

struct Learner
{
    std::int64_t category = 0, kind = 0, status = 0;
    std::string statusDay; // DATA2
};

Learner LoadLearner(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT ID_KATEGORIA, TYP, STATUS, DATA2 FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    Learner l{q.integer("ID_KATEGORIA"), q.integer("TYP"), q.integer("STATUS"), q.text("DATA2")};
    if (!Contains(kLearnerKinds, l.kind))
        throw EngineError(kMsgNotLearnerRecord);
    return l;
}

// The learner's group history as one text, entry by entry with its id.
std::string HistoryText(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ? "
                 "ORDER BY ID_OKRES");
    q.bind(1, client);
    std::string out;
    while (q.step())
        out += std::to_string(q.integer("ID_OKRES")) + "|" + std::to_string(q.integer("ID_KATEGORIA")) + "|" +
               std::to_string(q.integer("STATUS")) + "|" + q.text("DATA_OD") + ";";
    return out;
}

// What the promotion does with a pupil: the group entered (the pupil's own
// for a graduate who stays) and whether the pupil becomes a graduate.
struct PromotionStep
{
    std::int64_t target = 0;
    bool graduate = false;
};

// The pupil enters the step's group from day (ISO; the entry of the history
// the move makes starts that day); the state before is kept for the undo.
void PromotePupil(Context& ctx, std::int64_t client, const Learner& now, const PromotionStep& step,
                  const std::string& day, std::int64_t year)
{
    const std::int64_t target = step.target;
    Query add(ctx, "INSERT INTO SZK_PROMOCJA (ID_KLIENT, ID_OKRES, ID_KATEGORIA_ZRODLO, ID_KATEGORIA, "
                   "DATA_PROMOCJI, DATA_WPISU, WPISAL, STATUS_ZRODLO, DATA2_ZRODLO) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    add.bind(1, client)
        .bind(2, year)
        .bind(3, now.category)
        .bind(4, target)
        .bind(5, day)
        .bind(6, NowText())
        .bind(7, ctx.session().operatorId)
        .bind(8, now.status)
        .bind(9, now.statusDay)
        .exec();
    const std::int64_t promotion = ctx.db().lastInsertId();
    Query keep(ctx,
               "INSERT INTO SZK_PROMOCJA_KTG (ID_SZK_PROMOCJA, ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD, "
               "DATA_WPISU, WPISAL) SELECT ?, ID_OKRES, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU, WPISAL "
               "FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ?");
    keep.bind(1, promotion).bind(2, client).exec();

    if (step.graduate)
    {
        // The status's day dates the history's entry of the change.
        Query graduate(ctx, "UPDATE KLIENT SET ID_KATEGORIA = ?, STATUS = ?, DATA2 = ? WHERE ID_KLIENT = ?");
        graduate.bind(1, target).bind(2, kStatusGraduate).bind(3, day).bind(4, client).exec();
    }
    else
    {
        Query move(ctx, "UPDATE KLIENT SET ID_KATEGORIA = ? WHERE ID_KLIENT = ?");
        move.bind(1, target).bind(2, client).exec();
    }
    // The history's entry of a move starts on the promotion day (a new
    // status dates its entry itself).
    const std::string today = TodayText();
    if (!step.graduate && day != today)
    {
        Query shift(ctx, "UPDATE SZK_KLIENT_KTG SET DATA_OD = ? WHERE ID_OKRES = (SELECT max(ID_OKRES) FROM "
                         "SZK_KLIENT_KTG WHERE ID_KLIENT = ? AND DATA_OD = ? AND ID_KATEGORIA = ?)");
        shift.bind(1, day).bind(2, client).bind(3, today).bind(4, target).exec();
    }
    Query after(ctx, "UPDATE SZK_PROMOCJA SET HISTORIA_PO = ? WHERE ID_SZK_PROMOCJA = ?");
    after.bind(1, HistoryText(ctx, client)).bind(2, promotion).exec();
}

// KLIENT_ZMIANA_KATEGORII ID_KLIENT ID_KATEGORIA PROMUJ: the learner moves to
// the group; PROMUJ 1 records the move as the learner's promotion.
Answer KlientZmianaKategorii(Context& ctx, const Request& req)
{
    const std::int64_t client = req.attrInt("ID_KLIENT");
    const std::int64_t target = req.attrInt("ID_KATEGORIA");
    const Learner now = LoadLearner(ctx, client);
    if (!IsGroup(ctx, target))
        throw EngineError(kMsgNoTargetGroup);
    if (target == now.category)
        throw EngineError(kMsgSameGroup);
    if (req.attrInt("PROMUJ") == 1)
    {
        PromotePupil(ctx, client, now, PromotionStep{target, false}, TodayText(), SchoolYear(ctx));
        return Answer::Ok();
    }
    Query move(ctx, "UPDATE KLIENT SET ID_KATEGORIA = ? WHERE ID_KLIENT = ?");
    move.bind(1, target).bind(2, client).exec();
    return Answer::Ok();
}

// PROMOCJA TYP_AKCJI="INICJALIZACJA": the promotion period of the school
// year in force begins.
Answer PromocjaInicjalizacja(Context& ctx, const Request&)
{
    Query q(ctx, "INSERT INTO SZK_PROMOCJA_INICJ (ID_OKRES, DATA_WPISU, WPISAL) VALUES (?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
    q.bind(1, SchoolYear(ctx)).bind(2, NowText()).bind(3, ctx.session().operatorId).exec();
    return Answer::Ok();
}

// PROMOCJA TYP_AKCJI="CZY_ZAINICJOWANA": the school year when its promotion
// period has begun, else 0.
Answer PromocjaCzyZainicjowana(Context& ctx, const Request&)
{
    Query q(ctx, "SELECT ID_OKRES FROM SZK_PROMOCJA_INICJ WHERE ID_OKRES = ?");
    q.bind(1, SchoolYear(ctx));
    return Answer::Id(q.step() ? q.integer("ID_OKRES") : 0);
}

// What the promotion does with the pupils of a group: the row of
// PROMOCJA_PRZEJSCIE when there is one, else the rule of the group's data
// (TYP_POWIAZANIA, POWIAZANA). Empty when the group names no target or
// chose no promotion; the error that says why in missing.
std::optional<PromotionStep> GroupPromotion(Context& ctx, std::int64_t group, const char*& missing)
{
    PromotionStep step;
    Query to(ctx, "SELECT ID_KATEGORIA_DOCELOWA FROM PROMOCJA_PRZEJSCIE WHERE ID_KATEGORIA = ?");
    to.bind(1, group);
    if (to.step())
        step.target = to.integer("ID_KATEGORIA_DOCELOWA");
    else
    {
        Query rule(ctx, "SELECT TYP_POWIAZANIA, POWIAZANA FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        rule.bind(1, group);
        if (!rule.step())
            throw EngineError(kMsgNotFound);
        const std::int64_t kind = rule.integer("TYP_POWIAZANIA");
        step.target = rule.integer("POWIAZANA");
        if (kind == kNoPromotion)
        {
            missing = kMsgNoPromotionRule;
            return std::nullopt;
        }
        step.graduate = kind == kGraduateStays || kind == kGraduateMoves;
        if (kind == kGraduateStays)
            step.target = group;
    }
    if (step.target == 0)
    {
        missing = kMsgNoTransition;
        return std::nullopt;
    }
    if (!IsGroup(ctx, step.target))
        throw EngineError(kMsgNoTargetGroup);
    if (step.target == group && !step.graduate)
        throw EngineError(kMsgSameGroup);
    return step;
}

// The group with its subgroups (0: every group), parents first.
std::vector<std::int64_t> GroupTree(Context& ctx, std::int64_t group)
{
    Query q(ctx, group == 0
                     ? std::string("SELECT ID_KATEGORIA AS ID FROM KATEGORIA WHERE PRZESTRZEN = 'GRUPA' "
                                   "AND WYZEJ <> 0 AND ?1 = 0 ORDER BY ID_KATEGORIA")
                     : "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), 0 UNION ALL "
                       "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID "
                       "WHERE k.ID_KATEGORIA <> k.WYZEJ AND sub.LVL < " +
                           std::to_string(kMaxDepth) + ") SELECT ID FROM sub ORDER BY LVL, ID");
    q.bind(1, group);
    std::vector<std::int64_t> out;
    while (q.step())
        if (std::find(out.begin(), out.end(), q.integer("ID")) == out.end())
            out.push_back(q.integer("ID"));
    return out;
}

// PROMOCJA TYP_AKCJI="ZAPIS" ID_KATEGORIA [DATA_WSTECZ]: the active pupils of
// the group and its subgroups (0: of every group) who have no promotion in
// this school year yet are promoted by their group's rule, from DATA_WSTECZ
// or today. A single group without a rule is refused with the reason.
Answer PromocjaZapis(Context& ctx, const Request& req)
{
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    if (group != 0 && !IsGroup(ctx, group))
        throw EngineError(kMsgNotFound);
    std::string day = TodayText();
    if (!req.attr("DATA_WSTECZ").empty())
    {
        const std::optional<std::string> back = DayToIso(req.attr("DATA_WSTECZ"));
        if (!back)
            throw EngineError(kMsgBadPromotionDate);
        if (*back > day)
            throw EngineError(kMsgFuturePromotion);
        day = *back;
    }
    const std::vector<std::int64_t> groups = GroupTree(ctx, group);
    std::vector<std::pair<std::int64_t, PromotionStep>> moves; // group, step
    const char* missing = kMsgNoTransition;
    for (std::int64_t g : groups)
        if (const std::optional<PromotionStep> step = GroupPromotion(ctx, g, missing))
            moves.emplace_back(g, *step);
    if (moves.empty())
        throw EngineError(groups.size() == 1 ? missing : kMsgNoTransition);

    const std::int64_t year = SchoolYear(ctx);
    // Pupil and step; every pupil is read before anyone moves, so that a
    // pupil entering a group promoted later is not promoted twice.
    std::vector<std::pair<std::int64_t, PromotionStep>> pupils;
    for (const auto& [from, step] : moves)
    {
        Query q(ctx,
                "SELECT k.ID_KLIENT AS ID_KLIENT FROM KLIENT k WHERE k.ID_KATEGORIA = ?1 AND k.STATUS = 1 "
                "AND k.TYP IN (" +
                    KindSqlList(kLearnerKinds) +
                    ") AND NOT EXISTS (SELECT 1 FROM SZK_PROMOCJA p "
                    "WHERE p.ID_KLIENT = k.ID_KLIENT AND p.ID_OKRES = ?2 AND p.COFNIETA = 0) "
                    // Pupils marked not promoted stay where they are.
                    "AND NOT EXISTS (SELECT 1 FROM SZK_BRAK_PROMOCJI b WHERE b.ID_KLIENT = k.ID_KLIENT "
                    "AND b.ID_OKRES = ?2 AND b.BRAK_PROMOCJI = 1) "
                    "ORDER BY k.ID_KLIENT");
        q.bind(1, from).bind(2, year);
        while (q.step())
            pupils.emplace_back(q.integer("ID_KLIENT"), step);
    }
    if (pupils.empty())
        throw EngineError(kMsgNobodyToPromote);
    const std::string total = std::to_string(pupils.size());
    for (std::size_t i = 0; i < pupils.size(); ++i)
    {
        ctx.progress("Zapis promocji: " + std::to_string(i + 1) + " z " + total);
        ctx.checkStop();
        PromotePupil(ctx, pupils[i].first, LoadLearner(ctx, pupils[i].first), pupils[i].second, day, year);
    }
    return Answer::Ok();
}

} // namespace

bool UndoLatestPromotion(Context& ctx, std::int64_t client)
{
    const Learner now = LoadLearner(ctx, client);
    Query q(ctx,
            "SELECT ID_SZK_PROMOCJA, ID_KATEGORIA_ZRODLO, ID_KATEGORIA, HISTORIA_PO, STATUS_ZRODLO, "
            "DATA2_ZRODLO FROM SZK_PROMOCJA "
            "WHERE ID_KLIENT = ? AND ID_OKRES = ? AND COFNIETA = 0 ORDER BY ID_SZK_PROMOCJA DESC LIMIT 1");
    q.bind(1, client).bind(2, SchoolYear(ctx));
    if (!q.step())
        return false;
    const std::int64_t promotion = q.integer("ID_SZK_PROMOCJA");
    const std::int64_t source = q.integer("ID_KATEGORIA_ZRODLO");
    // A later change of the group or the status is not the promotion's.
    if (now.category != q.integer("ID_KATEGORIA") || HistoryText(ctx, client) != q.text("HISTORIA_PO"))
        throw EngineError(kMsgChangedSince);

    Query back(ctx, "UPDATE KLIENT SET ID_KATEGORIA = ? WHERE ID_KLIENT = ?");
    back.bind(1, source).bind(2, client).exec();
    // A promotion kept before the status was kept (-1) changed no status.
    if (const std::int64_t status = q.integer("STATUS_ZRODLO"); status >= 0 && status != now.status)
    {
        Query was(ctx, "UPDATE KLIENT SET STATUS = ?, DATA2 = ? WHERE ID_KLIENT = ?");
        was.bind(1, status).bind(2, q.text("DATA2_ZRODLO")).bind(3, client).exec();
    }
    Query clear(ctx, "DELETE FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ?");
    clear.bind(1, client).exec();
    Query restore(ctx,
                  "INSERT INTO SZK_KLIENT_KTG (ID_OKRES, ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, "
                  "DATA_WPISU, WPISAL) SELECT ID_OKRES, ?, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU, WPISAL "
                  "FROM SZK_PROMOCJA_KTG WHERE ID_SZK_PROMOCJA = ?");
    restore.bind(1, client).bind(2, promotion).exec();
    Query done(ctx, "UPDATE SZK_PROMOCJA SET COFNIETA = 1 WHERE ID_SZK_PROMOCJA = ?");
    done.bind(1, promotion).exec();
    return true;
}

namespace
{

// PROMOCJA TYP_AKCJI="COFNIJ" ID_UCZEN: the pupil's latest promotion of this
// school year is taken back: the group and the group history as before it.
Answer PromocjaCofnij(Context& ctx, const Request& req)
{
    if (!UndoLatestPromotion(ctx, req.attrInt("ID_UCZEN")))
        throw EngineError(kMsgNoPromotion);
    return Answer::Ok();
}

// PROMOCJA TYP_AKCJI="DANE" ID_KLIENT: PROMOWANY 1 when the pupil has a
// promotion in this school year; AKCJA its target group's path.
Answer PromocjaDane(Context& ctx, const Request& req)
{
    // Read with the learner's record: under the rights of the pupil lists.
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) &&
        std::none_of(std::begin(kRightsPupilLists), std::end(kRightsPupilLists),
                     [&](std::int64_t right) { return OperatorHasRight(ctx, s.operatorId, right); }))
        throw EngineError(kMsgNoRight);
    Query q(ctx,
            "SELECT ID_KATEGORIA FROM SZK_PROMOCJA WHERE ID_KLIENT = ? AND ID_OKRES = ? AND COFNIETA = 0 "
            "ORDER BY ID_SZK_PROMOCJA DESC LIMIT 1");
    q.bind(1, req.attrInt("ID_KLIENT")).bind(2, SchoolYear(ctx));
    const bool promoted = q.step();
    return Answer::Record({{"PROMOWANY", promoted ? "1" : "0"},
                           {"AKCJA", promoted ? CategoryPathText(ctx, q.integer("ID_KATEGORIA")) : ""}},
                          "PROMOCJA");
}

// PROMOCJA TYP_AKCJI="LISTA_OKRESOW": the school years with promotions and
// the one in force.
Answer PromocjaListaOkresow(Context& ctx, const Request&)
{
    std::vector<std::int64_t> years{SchoolYear(ctx)};
    Query q(ctx, "SELECT DISTINCT ID_OKRES FROM SZK_PROMOCJA ORDER BY ID_OKRES DESC");
    while (q.step())
        if (std::find(years.begin(), years.end(), q.integer("ID_OKRES")) == years.end())
            years.push_back(q.integer("ID_OKRES"));
    std::sort(years.rbegin(), years.rend());
    std::vector<Row> rows;
    for (std::int64_t y : years)
        rows.push_back({std::to_string(y), YearText(y)});
    return Answer::Table({{"ID_OKRES", kTypeInteger}, {"OPIS", kTypeText}}, rows);
}

// Rows of the promotions chosen by the condition (with ?1.. bound) as a page.
Answer PromotionPage(Context& ctx, const std::string& title, const std::string& where,
                     const std::vector<Value>& binds)
{
    Query q(ctx,
            "SELECT p.ID_OKRES AS ID_OKRES, o.NAZWISKO AS NAZWISKO, o.IMIE AS IMIE, p.ID_KATEGORIA_ZRODLO "
            "AS ZRODLO, p.ID_KATEGORIA AS CEL, p.DATA_PROMOCJI AS DATA_PROMOCJI, p.COFNIETA AS COFNIETA, "
            "p.WPISAL AS WPISAL FROM SZK_PROMOCJA p JOIN KLIENT k ON k.ID_KLIENT = p.ID_KLIENT "
            "LEFT JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE " +
                where + " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, p.ID_SZK_PROMOCJA");
    q.bindAll(binds);
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({YearText(q.integer("ID_OKRES")), q.text("NAZWISKO"), q.text("IMIE"),
                        CategoryPathText(ctx, q.integer("ZRODLO")), CategoryPathText(ctx, q.integer("CEL")),
                        DayText(q.text("DATA_PROMOCJI"), dayFirst), q.integer("COFNIETA") ? "cofnięta" : "",
                        OperatorName(ctx, q.integer("WPISAL"))});
    const std::vector<Column> columns{{"Rok szkolny"}, {"Nazwisko"},      {"Imię"},  {"Z grupy"},
                                      {"Do grupy"},    {"Data promocji"}, {"Uwagi"}, {"Wpisał"}};
    // The page's heading is the title.
    return Answer::Html(HtmlPage(title, rows.empty() ? std::string("<p>Brak zapisów promocji</p>")
                                                     : HtmlTable(columns, rows)));
}

// PROMOCJA TYP_AKCJI="RAPORT" ID_OKRES(0 the year in force) ID_GRUPA
// ZAKRES_DAT_OD ZAKRES_DAT_DO ("0" or ISO) ZRODLOWA DOCELOWA.
Answer PromocjaRaport(Context& ctx, const Request& req)
{
    std::int64_t year = req.attrInt("ID_OKRES");
    if (year == 0)
        year = SchoolYear(ctx);
    const std::int64_t group = req.attrInt("ID_GRUPA");
    std::vector<Value> binds{Value(year), Value(group)};
    std::string where = "p.ID_OKRES = ?1 AND ";
    where += req.attrInt("DOCELOWA") == 1 && req.attrInt("ZRODLOWA") != 1 ? "p.ID_KATEGORIA = ?2"
                                                                          : "p.ID_KATEGORIA_ZRODLO = ?2";
    std::string from, to;
    if (!RequestDayRange(req, from, to))
        throw EngineError(kMsgBadPromotionDate);
    if (!from.empty() && !to.empty() && from > to)
        throw EngineError(kMsgBadRange);
    if (!from.empty())
    {
        binds.push_back(Value(from));
        where += " AND p.DATA_PROMOCJI >= ?" + std::to_string(binds.size());
    }
    if (!to.empty())
    {
        binds.push_back(Value(to));
        where += " AND p.DATA_PROMOCJI <= ?" + std::to_string(binds.size());
    }
    return PromotionPage(ctx, "Promocja uczniów - raport: " + CategoryPathText(ctx, group), where, binds);
}

// PROMOCJA TYP_AKCJI="RAPORT_UCZEN" ID_UCZEN: the pupil's promotions.
Answer PromocjaRaportUczen(Context& ctx, const Request& req)
{
    return PromotionPage(ctx, "Historia promocji ucznia", "p.ID_KLIENT = ?1",
                         {Value(req.attrInt("ID_UCZEN"))});
}

// PROMOCJA TYP_AKCJI="OKRES" RODZAJ: OPIS the school year whose promotion
// period the initialisation begins; ID_OKRES the school period that closes
// it (its spring semester), whose grade lists decide the promotion.
Answer PromocjaOkres(Context& ctx, const Request&)
{
    const std::int64_t year = SchoolYear(ctx);
    return Answer::Record({{"ID_OKRES", std::to_string(year + 200000)}, {"OPIS", YearText(year)}},
                          "PROMOCJA");
}

const char* PromotionKindText(std::int64_t kind)
{
    switch (kind)
    {
    case kAnyGroup:
        return "Przeniesienie do dowolnej innej grupy";
    case kGraduateStays:
        return "Zmiana statusu na: Absolwent z pozostawieniem w tej samej grupie";
    case kGraduateMoves:
        return "Zmiana statusu na: Absolwent z przeniesieniem do innej grupy";
    case kNoPromotion:
        return "Brak promocji - nie wykonywana jest żadna operacja";
    default:
        return "Przeniesienie do innej grupy z tej samej gałęzi";
    }
}

// RAPORT TYP="TAB_PROMOCJI" ID_KATEGORIA (0: every group): the groups with
// the way their pupils are promoted and the group they enter.
Answer RaportTabPromocji(Context& ctx, const Request& req)
{
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, ctx.session().operatorId, 1233) &&
        !OperatorHasRight(ctx, ctx.session().operatorId, 1398))
        throw EngineError(kMsgNoRight);
    const std::int64_t group = req.attrInt("ID_KATEGORIA");
    std::vector<Row> rows;
    // A group's active learners are counted from the client-category-kind
    // index alone.
    Query rule(ctx, "SELECT k.TYP_POWIAZANIA AS TYP_POWIAZANIA, k.POWIAZANA AS POWIAZANA, "
                    "p.ID_KATEGORIA_DOCELOWA AS PRZEJSCIE, (SELECT count(*) FROM KLIENT c WHERE "
                    "c.ID_KATEGORIA = k.ID_KATEGORIA AND c.STATUS = ?2 AND c.TYP IN (" +
                        KindSqlList(kLearnerKinds) +
                        ")) AS ILE FROM KATEGORIA k LEFT JOIN PROMOCJA_PRZEJSCIE p ON p.ID_KATEGORIA = "
                        "k.ID_KATEGORIA WHERE k.ID_KATEGORIA = ?1");
    for (std::int64_t g : GroupTree(ctx, group))
    {
        ctx.checkStop();
        rule.statement().reset();
        rule.bind(1, g).bind(2, Code(LearnerStatus::Active));
        if (!rule.step())
            continue;
        std::int64_t kind = rule.integer("TYP_POWIAZANIA");
        std::int64_t target = rule.integer("POWIAZANA");
        if (!rule.isNull("PRZEJSCIE"))
        {
            kind = kAnyGroup;
            target = rule.integer("PRZEJSCIE");
        }
        if (kind == kGraduateStays || kind == kNoPromotion)
            target = 0;
        rows.push_back({CategoryPathText(ctx, g), PromotionKindText(kind),
                        target != 0 ? CategoryPathText(ctx, target) : std::string(),
                        std::to_string(rule.integer("ILE"))});
    }
    const std::string title = "Tabela przejść między grupami";
    std::string body =
        "<p>" + HtmlEscape(group == 0 ? std::string("wszystkie grupy") : CategoryPathText(ctx, group)) +
        "</p>";
    body +=
        rows.empty()
            ? std::string("<p>Brak grup</p>")
            : HtmlTable({{"Grupa"}, {"Sposób promocji"}, {"Grupa docelowa"}, {"Aktywnych uczniów"}}, rows);
    return Answer::Html(HtmlPage(title, body));
}

const Handler kHandlers[] = {
    {"KLIENT_ZMIANA_KATEGORII", nullptr, &KlientZmianaKategorii,
     kWrite | ReadsInsideWrite(RightOf(kRightGroupMovePupils, kRightGroupMovePupilsHidden,
                                       kRightWardGroupMoveWards, kRightWardGroupMoveWardsHidden))},
    {"PROMOCJA", "INICJALIZACJA", &PromocjaInicjalizacja,
     kWrite | ReadsInsideWrite(RightOf(kRightPromotionStart))},
    {"PROMOCJA", "CZY_ZAINICJOWANA", &PromocjaCzyZainicjowana, kRead | AnyOperator()},
    {"PROMOCJA", "ZAPIS", &PromocjaZapis,
     kWrite | ReadsInsideWrite(RightOf(kRightSchoolPromotionSave, kRightGroupPromotionSave,
                                       kRightSubgroupsPromotionSave))},
    {"PROMOCJA", "COFNIJ", &PromocjaCofnij, kWrite | ReadsInsideWrite(RightOf(kRightPupilPromotionUndo))},
    {"PROMOCJA", "DANE", &PromocjaDane, kRead | AnyOperator()},
    {"PROMOCJA", "LISTA_OKRESOW", &PromocjaListaOkresow,
     kRead | RightOf(kRightGroupPromotionReport, kRightSubgroupsPromotionReport)},
    {"PROMOCJA", "RAPORT", &PromocjaRaport,
     kRead | RightOf(kRightGroupPromotionReport, kRightSubgroupsPromotionReport)},
    {"PROMOCJA", "RAPORT_UCZEN", &PromocjaRaportUczen, kRead | RightOf(kRightPupilPromotionHistory)},
    {"PROMOCJA", "OKRES", &PromocjaOkres, kRead | AnyOperator()},
    {"RAPORT", "TAB_PROMOCJI", &RaportTabPromocji,
     kRead | RightOf(kRightSchoolPromotionTable, kRightSubgroupsPromotionTable)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
