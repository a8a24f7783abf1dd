// Rights: the rights lists of operators, profiles and unit locks, and the
// engine's own check of writes (the rights hook).
#include "HandlerSupport.h"

#include <cstring>

namespace szk::engine
{

namespace
{

struct AdminOnly
{
    const char* command;
    const char* action; // nullptr: any
};

// Writes only an administrator may do, whatever the rights control says.
constexpr AdminOnly kAdminOnly[] = {
    {"PRAWA", "ZAPIS"},         {"OPERATOR_NOWY", nullptr},
    {"OPERATOR_USUN", nullptr}, {"OPERATOR_ZMIEN_STATUS", nullptr},
    {"DEBUG_SQL", nullptr},     {"SERWER_AKTUALIZUJ", nullptr},
    {"BAZA_UPDATE", nullptr},
};

// Tables of the rights, options and sessions: only an administrator writes
// them (also through the generic layer).
constexpr std::string_view kAdminTables[] = {"PRAWA",          "PRAWO", "PRAWO_POLECENIA", "OPCJA",
                                             "OPCJA_DOMYSLNA", "SESJA", "WERSJA"};

bool Matches(const AdminOnly& a, std::string_view command, const std::string& action)
{
    return command == a.command && (!a.action || action == a.action);
}

// A write on another operator's own data.
bool TouchesOtherOperator(const AccessCheck& check, std::int64_t self)
{
    if (check.command != "OPERATOR_EDYTUJ" && check.command != "OPERATOR_HASLO_ZMIEN")
        return false;
    return check.request.attrInt("ID_OPERATOR", self) != self;
}

// Administrators pass. Otherwise the administrator-only writes are refused;
// with rights control on, a write that the table PRAWO_POLECENIA ties to a
// right needs that right (granted and not locked for the operator's unit).
std::string CheckWrite(Context& ctx, const AccessCheck& check)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return {};
    std::string action = check.request.action();
    for (const AdminOnly& a : kAdminOnly)
    {
        if (Matches(a, check.command, action))
            return kMsgNoRight;
    }
    for (std::string_view table : kAdminTables)
    {
        if (check.family == table)
            return kMsgNoRight;
    }
    if (check.family == "OPERATOR" && check.command != "OPERATOR_EDYTUJ")
        return kMsgNoRight;
    if (TouchesOtherOperator(check, s.operatorId))
        return kMsgNoRight;
    if (check.command == "OPCJE" && check.request.child("SYSTEM_OPCJE").valid())
        return kMsgNoRight;
    if (!RightsControlOn(ctx))
        return {};
    Query q(ctx, "SELECT ID_PRAWO FROM PRAWO_POLECENIA WHERE POLECENIE = ?1 AND AKCJA IN (?2, '') "
                 "ORDER BY AKCJA DESC");
    q.bind(1, check.command).bind(2, action);
    if (!q.step())
        return {};
    return OperatorHasRight(ctx, s.operatorId, q.integer("ID_PRAWO")) ? std::string()
                                                                      : std::string(kMsgNoRight);
}

const NamedQuery kQueries[] = {
    // PRAWA TYP_AKCJI="DANE": by ID_PRAWA, or the own list of ID_OPERATOR with
    // TYP 1 (or the lock list of a unit with TYP -1).
    {"PRAWA", "DANE", Shape::Record,
     "SELECT ID_PRAWA, OPIS, TYP, POZIOM_ADM, ID_OPERATOR, STATUS FROM PRAWA "
     "WHERE CASE WHEN :ID_PRAWA IS NOT NULL THEN ID_PRAWA = :ID_PRAWA "
     "ELSE ID_OPERATOR = coalesce(:ID_OPERATOR, 0) AND TYP = coalesce(:TYP, 1) END ORDER BY ID_PRAWA",
     kRead, "PRAWA"},
    // PRAWA TYP_AKCJI="LISTA_PRAW": ID_PRAWA with TYP 2 (a profile), ID_OPERATOR
    // with TYP 1 (an operator's own rights) or ID_OPERATOR holding a unit id with
    // TYP -1 (the unit's locks). No list gives no rows.
    {"PRAWA", "LISTA_PRAW", Shape::Table,
     "SELECT p.ID_PRAWO AS ID_PRAWO, p.WARTOSC AS WARTOSC FROM PRAWO p "
     "LEFT JOIN PRAWA l ON l.ID_PRAWA = p.ID_PRAWA "
     "WHERE CASE WHEN :ID_PRAWA IS NOT NULL THEN p.ID_PRAWA = :ID_PRAWA "
     "ELSE l.ID_OPERATOR = coalesce(:ID_OPERATOR, 0) AND l.TYP = coalesce(:TYP, 1) END ORDER BY p.ID_PRAWO",
     kRead, nullptr},
};

const Registrar kRegistrar(kQueries);
const Registrar kHook(&CheckWrite);

} // namespace

} // namespace szk::engine
