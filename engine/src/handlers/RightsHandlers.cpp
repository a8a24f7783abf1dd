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

// Tables only an administrator reads through the generic layer: the session
// log, the rights rules, the operators' options and their quick messages
// (their own commands answer an operator only what is theirs).
constexpr std::string_view kAdminReadTables[] = {"SESJA", "PRAWO_POLECENIA", "OPCJA", "SZYBKA_WIADOMOSC"};

// Fields of an operator's own record that only an administrator changes.
constexpr std::string_view kOperatorGuarded[] = {"TYP", "PROFIL_PRAW", "ID_KATEGORIA", "STATUS", "USER_NAME"};

// A rule or a request as (command, action) with the spellings of one write
// made one: FAMILY_NOWA, FAMILY_NOWE, FAMILY TYP_AKCJI="NOWY" or "DODAJ" are
// all (FAMILY, NOWY); likewise EDYTUJ, USUN, SKASUJ and ZAPISZ.
struct RuleKey
{
    std::string command, action;
};

RuleKey Normalize(std::string_view commandIn, std::string_view actionIn)
{
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"NOWY", "NOWY"},     {"NOWA", "NOWY"}, {"NOWE", "NOWY"},     {"DODAJ", "NOWY"},
        {"EDYTUJ", "EDYTUJ"}, {"USUN", "USUN"}, {"SKASUJ", "SKASUJ"}, {"ZAPISZ", "ZAPISZ"},
    };
    std::string command = CanonicalName(commandIn);
    std::string action = CanonicalName(actionIn);
    for (const auto& [word, canonical] : kWords)
    {
        if (command.size() > word.size() + 1 && command.ends_with(word) &&
            command[command.size() - word.size() - 1] == '_')
            return {command.substr(0, command.size() - word.size() - 1), std::string(canonical)};
    }
    for (const auto& [word, canonical] : kWords)
    {
        if (action == word)
            return {command, std::string(canonical)};
    }
    return {command, action};
}

bool Matches(const AdminOnly& a, std::string_view command, std::string_view action)
{
    RuleKey rule = Normalize(a.command, a.action ? a.action : "");
    RuleKey request = Normalize(command, action);
    return rule.command == request.command && (rule.action.empty() || rule.action == request.action);
}

// The operator's own record, with the administrator's fields unchanged, as
// the write will store them (whichever way they were sent).
bool OwnRecordUnchanged(Context& ctx, const AccessCheck& check, std::int64_t self)
{
    std::int64_t id = check.id != 0 ? check.id : check.request.attrInt("ID_OPERATOR", self);
    if (id != self)
        return false;
    if (!check.values)
        return true;
    for (const AssignedValue& v : *check.values)
    {
        for (std::string_view guarded : kOperatorGuarded)
        {
            if (v.column != guarded)
                continue;
            Query q(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ? AND " + v.column + " IS ?");
            q.bind(1, id).bind(2, v.value);
            if (!q.step())
                return false;
        }
    }
    return true;
}

// Administrators pass. Otherwise the administrator-only reads and writes are
// refused; with rights control on, a write that the table PRAWO_POLECENIA
// ties to rights needs each of them (granted and not locked for the
// operator's unit). Rules and requests compare by their canonical key.
std::string CheckAccess(Context& ctx, const AccessCheck& check)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s))
        return {};
    if (check.access == Access::Read)
    {
        for (std::string_view table : kAdminReadTables)
        {
            if (check.family == table)
                return kMsgNoRight;
        }
        return {};
    }
    std::string_view action = check.action;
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
    RuleKey key = Normalize(check.command, action);
    if (check.family == "OPERATOR" && (key.command != "OPERATOR" || key.action != "EDYTUJ" ||
                                       !OwnRecordUnchanged(ctx, check, s.operatorId)))
        return kMsgNoRight;
    if ((check.command == "OPERATOR_EDYTUJ" || check.command == "OPERATOR_HASLO_ZMIEN") &&
        check.request.attrInt("ID_OPERATOR", s.operatorId) != s.operatorId)
        return kMsgNoRight;
    if (check.command == "OPCJE" && check.request.child("SYSTEM_OPCJE").valid())
        return kMsgNoRight;
    if (!RightsControlOn(ctx))
        return {};
    std::vector<RuleKey> keys{key};
    if (key.action == "NOWY" || key.action == "EDYTUJ")
        keys.push_back({key.command, "ZAPISZ"});
    Query q(ctx, "SELECT POLECENIE, AKCJA, ID_PRAWO FROM PRAWO_POLECENIA");
    while (q.step())
    {
        RuleKey rule = Normalize(q.textView("POLECENIE"), q.textView("AKCJA"));
        bool applies = false;
        for (const RuleKey& k : keys)
            applies =
                applies || (rule.command == k.command && (rule.action.empty() || rule.action == k.action));
        if (applies && !OperatorHasRight(ctx, s.operatorId, q.integer("ID_PRAWO")))
            return kMsgNoRight;
    }
    return {};
}

// The list a save names: PRAWA_LISTA_EDYTUJ by ID_PRAWA, or an operator's own
// list (TYP 1) by ID_OPERATOR; 0 when there is none.
std::int64_t StoredListId(Context& ctx, const Request& list, std::int64_t kind)
{
    Query q(ctx, kind == 1 ? "SELECT ID_PRAWA FROM PRAWA WHERE TYP = 1 AND ID_OPERATOR = ? ORDER BY ID_PRAWA"
                           : "SELECT ID_PRAWA FROM PRAWA WHERE ID_PRAWA = ?");
    q.bind(1, kind == 1 ? list.attrInt("ID_OPERATOR") : list.attrInt("ID_PRAWA"));
    return q.step() ? q.integer("ID_PRAWA") : 0;
}

// PRAWA TYP_AKCJI="ZAPIS": one PRAWA_LISTA_NOWA or PRAWA_LISTA_EDYTUJ (an
// operator's own list TYP 1 with ID_OPERATOR, a profile TYP 2 or 3, a unit's
// locks TYP -1 with the unit in ID_OPERATOR), then a PRAWO ID WARTOSC per
// right; the stored rights of the list are replaced by those sent.
Answer PrawaZapis(Context& ctx, const Request& req)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgNoRight);
    const std::vector<Request> parts = req.children();
    if (parts.empty() || (parts[0].name() != "PRAWA_LISTA_NOWA" && parts[0].name() != "PRAWA_LISTA_EDYTUJ"))
        throw EngineError("Niepoprawne polecenie zapisu praw");
    const Request& list = parts[0];
    const std::int64_t kind = list.attrInt("TYP");
    if (kind != 1 && kind != 2 && kind != 3 && kind != -1)
        throw EngineError("Niepoprawny rodzaj listy praw");
    if (kind == 1)
    {
        Query op(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
        op.bind(1, list.attrInt("ID_OPERATOR"));
        if (!op.step())
            throw EngineError(kMsgNotFound);
    }
    std::int64_t id = StoredListId(ctx, list, kind);
    if (id == 0 && list.name() == "PRAWA_LISTA_EDYTUJ" && kind != 1)
        throw EngineError(kMsgNotFound);
    if (id == 0)
    {
        Query add(ctx, "INSERT INTO PRAWA (TYP, ID_OPERATOR, OPIS, POZIOM_ADM) VALUES (?, ?, ?, ?)");
        add.bind(1, kind).bind(2, list.attrInt("ID_OPERATOR")).bind(3, list.attr("OPIS"));
        add.bind(4, list.attrInt("POZIOM_ADM")).exec();
        id = ctx.db().lastInsertId();
    }
    else
    {
        Query edit(ctx,
                   "UPDATE PRAWA SET TYP = ?, ID_OPERATOR = ?, OPIS = ?, POZIOM_ADM = ? WHERE ID_PRAWA = ?");
        edit.bind(1, kind).bind(2, list.attrInt("ID_OPERATOR")).bind(3, list.attr("OPIS"));
        edit.bind(4, list.attrInt("POZIOM_ADM")).bind(5, id).exec();
        Query clear(ctx, "DELETE FROM PRAWO WHERE ID_PRAWA = ?");
        clear.bind(1, id).exec();
    }
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        if (parts[i].name() != "PRAWO")
            throw EngineError("Niepoprawne polecenie zapisu praw");
        Query right(ctx, "INSERT INTO PRAWO (ID_PRAWA, ID_PRAWO, WARTOSC) VALUES (?, ?, ?) "
                         "ON CONFLICT (ID_PRAWA, ID_PRAWO) DO UPDATE SET WARTOSC = excluded.WARTOSC");
        right.bind(1, id).bind(2, parts[i].attrInt("ID")).bind(3, parts[i].attrInt("WARTOSC")).exec();
    }
    ctx.rememberId("ID_PRAWA", id);
    return Answer::Id(id);
}

const Handler kHandlers[] = {
    {"PRAWA", "ZAPIS", &PrawaZapis, kWrite},
};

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

const Registrar kRegistrar(kHandlers, kQueries);
const Registrar kHook(&CheckAccess);

} // namespace

} // namespace szk::engine
