// The operators told quickly about new records of a city, per kind: web
// enrolments (TYP 1), web enquiries (6) and leavers (5). The links are the
// same for every operator who keeps them; an operator keeps those of the
// cities he serves (all active main branches when he serves none).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"

#include <algorithm>

namespace szk::engine
{
namespace
{
struct RecipientKind
{
    std::int64_t type;
    std::int64_t right;
};

constexpr RecipientKind kKinds[] = {
    {1, kRightWebEnrolmentNotifyRecipients},
    {6, kRightWebContactNotifyRecipients},
    {5, kRightLeaverNotifications},
};

// KTG_LISTA: the operator's own cities (TYP 1) and the active main branches
// (owner 0, TYP 6).
constexpr std::int64_t kOperatorCities = 1;
constexpr std::int64_t kActiveMainBranches = 6;

const RecipientKind& KindOf(std::int64_t type)
{
    for (const RecipientKind& k : kKinds)
    {
        if (k.type == type)
            return k;
    }
    throw EngineError("Nieznany rodzaj powiadomień");
}

void RequireRight(Context& ctx, const RecipientKind& kind)
{
    const Session& s = ctx.session();
    if (!IsAdministrator(s) && RightsControlOn(ctx) && !OperatorHasRight(ctx, s.operatorId, kind.right))
        throw EngineError(kMsgNoRight);
}

std::vector<std::int64_t> ListedCities(Context& ctx, std::int64_t owner, std::int64_t type)
{
    Query q(ctx, "SELECT p.ID_KATEGORIA FROM KTG_LISTA l JOIN KTG_LISTA_POZ p ON p.ID_KTG_LISTA = "
                 "l.ID_KTG_LISTA WHERE l.ID_ELEMENT = ? AND l.TYP = ?");
    q.bind(1, owner).bind(2, type);
    std::vector<std::int64_t> ids;
    while (q.step())
        ids.push_back(q.integer(0));
    return ids;
}

// The city must be one the operator's city list offers him.
void RequireOfferedCity(Context& ctx, std::int64_t city)
{
    if (city <= 0)
        throw EngineError("Nie wybrano miasta");
    const Session& s = ctx.session();
    if (IsAdministrator(s))
    {
        Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ?");
        q.bind(1, city);
        if (!q.step())
            throw EngineError(kMsgNotFound);
        return;
    }
    std::vector<std::int64_t> offered = ListedCities(ctx, s.operatorId, kOperatorCities);
    if (offered.empty())
        offered = ListedCities(ctx, 0, kActiveMainBranches);
    if (std::find(offered.begin(), offered.end(), city) == offered.end())
        throw EngineError("Miasto nie należy do miast operatora");
}

// OPERATOR_KTG TYP_AKCJI="LISTA" ID_KATEGORIA TYP: the operators told about
// the city's records of the kind.
Answer List(Context& ctx, const Request& req)
{
    const RecipientKind& kind = KindOf(req.attrInt("TYP"));
    RequireRight(ctx, kind);
    Query q(ctx,
            "SELECT k.ID_OPERATOR_KTG, k.ID_OPERATOR, o.NAZWISKO, o.IMIE, o.USER_NAME FROM OPERATOR_KTG k "
            "JOIN OPERATOR o ON o.ID_OPERATOR = k.ID_OPERATOR WHERE k.ID_KATEGORIA = ? AND k.TYP = ? "
            "ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, k.ID_OPERATOR_KTG");
    q.bind(1, req.attrInt("ID_KATEGORIA")).bind(2, kind.type);
    std::vector<Row> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    return Answer::Table({{"ID_OPERATOR_KTG", kTypeInteger},
                          {"ID_OPERATOR", kTypeInteger},
                          {"NAZWISKO", kTypeText},
                          {"IMIE", kTypeText},
                          {"USER_NAME", kTypeText}},
                         rows);
}

// OPERATOR_KTG TYP_AKCJI="DODAJ" ID_OPERATOR ID_KATEGORIA TYP: an active
// operator told about the city's records of the kind, once.
Answer Add(Context& ctx, const Request& req)
{
    const RecipientKind& kind = KindOf(req.attrInt("TYP"));
    RequireRight(ctx, kind);
    const std::int64_t op = req.attrInt("ID_OPERATOR");
    const std::int64_t city = req.attrInt("ID_KATEGORIA");
    Transaction tx(ctx);
    RequireOfferedCity(ctx, city);
    Query active(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ? AND STATUS = 1");
    active.bind(1, op);
    if (!active.step())
        throw EngineError("Wybrany operator nie jest aktywny");
    Query listed(ctx, "SELECT 1 FROM OPERATOR_KTG WHERE ID_KATEGORIA = ? AND TYP = ? AND ID_OPERATOR = ?");
    listed.bind(1, city).bind(2, kind.type).bind(3, op);
    if (listed.step())
        throw EngineError("Wybrany operator jest już na liście");
    Query add(ctx, "INSERT INTO OPERATOR_KTG (ID_OPERATOR, ID_KATEGORIA, TYP) VALUES (?, ?, ?)");
    add.bind(1, op).bind(2, city).bind(3, kind.type).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    tx.commit();
    return Answer::Id(id);
}

// OPERATOR_KTG TYP_AKCJI="SKASUJ" ID_OPERATOR_KTG: the link removed (it has
// no fields to edit, so it carries no change counter).
Answer Remove(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_OPERATOR_KTG");
    Transaction tx(ctx);
    Query stored(ctx, "SELECT TYP, ID_KATEGORIA FROM OPERATOR_KTG WHERE ID_OPERATOR_KTG = ?");
    stored.bind(1, id);
    if (!stored.step())
        throw EngineError(kMsgNotFound);
    RequireRight(ctx, KindOf(stored.integer(0)));
    RequireOfferedCity(ctx, stored.integer(1));
    Query del(ctx, "DELETE FROM OPERATOR_KTG WHERE ID_OPERATOR_KTG = ?");
    del.bind(1, id).exec();
    tx.commit();
    return Answer::Ok();
}

// The leavers' item (kRightLeaverNotifications) is the same right as the
// enrolments' one.
constexpr AccessRule kKeepers = RightOf(kRightWebEnrolmentNotifyRecipients, kRightWebContactNotifyRecipients);

const Handler kHandlers[] = {
    {"OPERATOR_KTG", "LISTA", &List, kRead | kKeepers},
    {"OPERATOR_KTG", "DODAJ", &Add, kWrite | kKeepers},
    {"OPERATOR_KTG", "SKASUJ", &Remove, kWrite | ReadsInsideWrite(kKeepers)},
};

// Written only through the commands above.
const FamilyRule kFamilies[] = {
    {"OPERATOR_KTG", AdminOnly(), AdminOnly()},
};

const Registrar kRegistrar(kHandlers);
const Registrar kFamilyRegistrar(kFamilies);
} // namespace
} // namespace szk::engine
