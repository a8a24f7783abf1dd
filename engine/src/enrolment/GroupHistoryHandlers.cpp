// A learner's group history (KLIENT_KTG): the entries of SZK_KLIENT_KTG with
// their group paths, and their addition, change and deletion; and the list
// of the register lists a learner stands on.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>
#include <iterator>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgGhNoPupil = "Nie znaleziono ucznia";
constexpr const char* kMsgGhNoGroup = "Grupa nie jest wybrana";
constexpr const char* kMsgGhBadGroup = "Wybrany element nie jest grupą";
constexpr const char* kMsgGhBadStatus = "Niepoprawny status";
constexpr const char* kMsgGhNoDate = "Nie określona data";
constexpr const char* kMsgGhBadDate = "Niepoprawna data";
constexpr const char* kMsgGhSameDay = "Pozycja historii z tą datą już istnieje";
constexpr const char* kMsgGhChanged = "Pozycja historii została zmieniona lub usunięta - odśwież listę";
constexpr const char* kMsgGhBadCommand = "Niepoprawny format polecenia";

void GhRequirePupil(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (client == 0 || !q.step() || !Contains(kLearnerKinds, q.integer("TYP")))
        throw EngineError(kMsgGhNoPupil);
}

// A group: an element of the group tree below its top, without sub-elements.
void GhRequireGroup(Context& ctx, std::int64_t group)
{
    if (group == 0)
        throw EngineError(kMsgGhNoGroup);
    Query q(ctx, "SELECT 1 FROM KATEGORIA c WHERE c.ID_KATEGORIA = ? AND c.PRZESTRZEN = 'GRUPA' AND "
                 "c.WYZEJ <> 0 AND NOT EXISTS (SELECT 1 FROM KATEGORIA s WHERE s.WYZEJ = c.ID_KATEGORIA)");
    q.bind(1, group);
    if (!q.step())
        throw EngineError(kMsgGhBadGroup);
}

void GhRequireStatus(std::int64_t status)
{
    if (LearnerStatusName(status) == std::to_string(status))
        throw EngineError(kMsgGhBadStatus);
}

std::string GhDay(const Request& req, std::string_view attr)
{
    std::string text = req.attr(attr);
    if (text.empty())
        throw EngineError(kMsgGhNoDate);
    std::optional<std::string> day = DayToIso(text);
    if (!day)
        throw EngineError(kMsgGhBadDate);
    return *day;
}

// No other entry of the learner on that day.
void GhRequireFreeDay(Context& ctx, std::int64_t client, const std::string& day, std::int64_t self)
{
    Query q(ctx, "SELECT 1 FROM SZK_KLIENT_KTG WHERE ID_KLIENT = ? AND DATA_OD = ? AND ID_OKRES <> ?");
    q.bind(1, client).bind(2, day).bind(3, self);
    if (q.step())
        throw EngineError(kMsgGhSameDay);
}

// The entry named by ID_OKRES, still holding the learner, group, status and
// day (DATA) the list showed; its id. What the list showed is all an edit
// may change, so it stands for the entry's change counter: an entry another
// workstation changed since is refused. On a server the entry is locked, a
// save of it still running waited for and its result compared.
std::int64_t GhIdentifiedEntry(Context& ctx, const Request& req)
{
    std::int64_t entry = req.attrInt("ID_OKRES");
    const std::string day = GhDay(req, "DATA");
    Query q(ctx, std::string("SELECT ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD FROM SZK_KLIENT_KTG WHERE "
                             "ID_OKRES = ?") +
                     (ctx.db().isServer() ? " FOR UPDATE" : ""));
    q.bind(1, entry);
    if (entry == 0 || !q.step() || q.integer("ID_KLIENT") != req.attrInt("ID_KLIENT") ||
        q.integer("ID_KATEGORIA") != req.attrInt("ID_KATEGORIA") ||
        q.integer("STATUS") != req.attrInt("STATUS") || q.text("DATA_OD") != day)
        throw EngineError(kMsgGhChanged);
    return entry;
}

void GhAdd(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_KLIENT_KTG", Access::Insert);
    std::int64_t client = req.attrInt("ID_KLIENT");
    std::int64_t group = req.attrInt("ID_KATEGORIA");
    std::int64_t status = req.attrInt("STATUS");
    GhRequirePupil(ctx, client);
    GhRequireGroup(ctx, group);
    GhRequireStatus(status);
    std::string day = GhDay(req, "DATA");
    GhRequireFreeDay(ctx, client, day, 0);
    Query q(ctx, "INSERT INTO SZK_KLIENT_KTG (ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD, DATA_WPISU, WPISAL) "
                 "VALUES (?, ?, ?, ?, ?, ?)");
    q.bind(1, client).bind(2, group).bind(3, status).bind(4, day).bind(5, NowText());
    q.bind(6, ctx.session().operatorId).exec();
    ctx.rememberId("ID_OKRES", ctx.db().lastInsertId());
}

void GhEdit(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_KLIENT_KTG", Access::Update);
    std::int64_t entry = GhIdentifiedEntry(ctx, req);
    std::int64_t client = req.attrInt("ID_KLIENT");
    std::int64_t group = req.attrInt("ID_KATEGORIA_NOWY");
    std::int64_t status = req.attrInt("STATUS_NOWY");
    GhRequireGroup(ctx, group);
    GhRequireStatus(status);
    std::string day = GhDay(req, "DATA_NOWA");
    // An entry keeping its day may share it (moves of one day); a new day
    // must be free.
    Query was(ctx, "SELECT DATA_OD FROM SZK_KLIENT_KTG WHERE ID_OKRES = ?");
    was.bind(1, entry);
    if (!was.step() || was.text("DATA_OD") != day)
        GhRequireFreeDay(ctx, client, day, entry);
    Query q(ctx, "UPDATE SZK_KLIENT_KTG SET ID_KATEGORIA = ?, STATUS = ?, DATA_OD = ?, DATA_WPISU = ?, "
                 "WPISAL = ? WHERE ID_OKRES = ?");
    q.bind(1, group).bind(2, status).bind(3, day).bind(4, NowText()).bind(5, ctx.session().operatorId);
    q.bind(6, entry).exec();
    ctx.rememberId("ID_OKRES", entry);
}

void GhDelete(Context& ctx, const Request& req)
{
    ctx.requireWrite(req, "SZK_KLIENT_KTG", Access::Delete);
    std::int64_t entry = GhIdentifiedEntry(ctx, req);
    Query q(ctx, "DELETE FROM SZK_KLIENT_KTG WHERE ID_OKRES = ?");
    q.bind(1, entry).exec();
}

// KLIENT_KTG TYP_AKCJI="ZAPIS" with KLIENT_KTG children of AKCJA "DODAJ",
// "EDYTUJ" or "USUN", all or none of them done.
Answer KlientKtgZapis(Context& ctx, const Request& req)
{
    std::vector<Request> children = req.children();
    if (children.empty())
        throw EngineError(kMsgGhBadCommand);
    for (const Request& child : children)
    {
        std::string action = child.action();
        if (child.name() != "KLIENT_KTG")
            throw EngineError(kMsgGhBadCommand);
        if (action == "DODAJ")
            GhAdd(ctx, child);
        else if (action == "EDYTUJ")
            GhEdit(ctx, child);
        else if (action == "USUN")
            GhDelete(ctx, child);
        else
            throw EngineError(kMsgGhBadCommand);
    }
    return Answer::Ok();
}

// KLIENT_KTG TYP_AKCJI="LISTA_ROZW" ID_KLIENT: the learner's entries, oldest
// first, with the day in the operator's format, the status's name and the
// group's path.
Answer KlientKtgListaRozw(Context& ctx, const Request& req)
{
    Query q(ctx, "SELECT ID_OKRES, ID_KLIENT, ID_KATEGORIA, STATUS, DATA_OD FROM SZK_KLIENT_KTG "
                 "WHERE ID_KLIENT = ? ORDER BY DATA_OD, ID_OKRES");
    q.bind(1, req.attrInt("ID_KLIENT"));
    bool dayFirst = OperatorWritesDayFirst(ctx);
    std::vector<Row> rows;
    while (q.step())
    {
        rows.push_back({q.text("ID_OKRES"), q.text("ID_KLIENT"), q.text("ID_KATEGORIA"), q.text("STATUS"),
                        DayText(q.text("DATA_OD"), dayFirst), LearnerStatusName(q.integer("STATUS")),
                        CategoryPathText(ctx, q.integer("ID_KATEGORIA"))});
    }
    return Answer::Table({{"ID_OKRES", kTypeInteger},
                          {"ID_KLIENT", kTypeInteger},
                          {"ID_KATEGORIA", kTypeInteger},
                          {"STATUS", kTypeInteger},
                          {"DATA1", kTypeText},
                          {"KL_STATUS", kTypeText},
                          {"SCIEZKA", kTypeText}},
                         rows);
}

// KL_LISTA TYP_AKCJI="LISTA" WARIANT="DZIENNIK" ID_KLIENT: the register lists
// a learner stands on. The register lists are not kept by this engine yet,
// so the list is empty; the register-list handlers, registered above this
// one, take the command over. Other variants go to the generic layer.
Answer KlListaLista(Context& ctx, const Request& req)
{
    if (req.attr("WARIANT") != "DZIENNIK")
        return ctx.generic(req);
    return Answer::Table({{"ID_KL_LISTA", kTypeInteger},
                          {"ROK", kTypeInteger},
                          {"SEMESTR", kTypeInteger},
                          {"OPIS", kTypeText},
                          {"POZYCJA", kTypeInteger},
                          {"SCIEZKA", kTypeText}},
                         {});
}

// Register lists of a pupil and of the group branches.
constexpr AccessRule kRegisterListRead =
    RightOf(kRightRegisterListsOfPupil, kRightsGroupRegisterLists[0], kRightsGroupRegisterLists[1],
            kRightsGroupRegisterLists[2], kRightsGroupRegisterLists[3], kRightsGroupRegisterLists[4],
            kRightsGroupRegisterLists[5], kRightsGroupRegisterLists[6]);

const Handler kGroupHistoryHandlers[] = {
    {"KLIENT_KTG", "LISTA_ROZW", &KlientKtgListaRozw,
     kRead | RightOf(kRightPupilOperations, kRightWardOperations, kRightResidentOperations,
                     kRightGroupOperations, kRightKindergartenGroupOperations, kRightAccommodationOperations,
                     kRightMailAccounts)},
    {"KLIENT_KTG", "ZAPIS", &KlientKtgZapis, kWrite | RightOf(kRightPupilGroupHistory)},
};

const Handler kRegisterListFallback[] = {
    {"KL_LISTA", "LISTA", &KlListaLista, kRead | kRegisterListRead},
};

const Registrar kRegistrar(kGroupHistoryHandlers);
const Registrar kFallbackRegistrar(kRegisterListFallback, 0);

} // namespace

} // namespace szk::engine
