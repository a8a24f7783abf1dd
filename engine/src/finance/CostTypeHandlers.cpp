// Cost-document types and type groups: FINANSE LISTA_TYPOW (the types with
// their group's name), the writes of the two parameter groups under the
// settings right, the rights profiles' lists of allowed types and the one
// answer to whether an operator may use a type.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/CostDocumentTypes.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// Answers which cost-document types an operator may use and guards the changes to types, type
// groups and profile lists. LimitingProfile turns an operator into a profile id, and kAllowedSql
// applies that id both for the full list and for the check of a single type, so the two answers
// follow one rule. The parameter writes make their own checks and leave the storing to
// ctx.generic. The two list checks store nothing: they return quietly or throw, so they have to
// run before the write they guard.
constexpr const char* kMsgForeignGroup = "Nie można przenieść parametru do innej grupy";
constexpr const char* kMsgBadOrder = "Niepoprawna kolejność listy typów";
constexpr const char* kMsgBadGroup = "Nieobsługiwana grupa typów dokumentów";
constexpr const char* kMsgNoProfile = "Lista typów dokumentów kosztowych należy do profilu praw";
constexpr const char* kMsgNotCostType = "Do profilu praw można przypisać tylko typy dokumentów kosztowych";

// An unknown id gives an empty string, which CostTypeParameterEdit reports as not found.
std::string StoredGroup(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
    q.bind(1, id);
    return q.step() ? q.text(0) : std::string();
}

// An unknown list gives 0, which differs from kind 7, so the list checks let it pass.
std::int64_t StoredListKind(Context& ctx, std::int64_t list)
{
    Query q(ctx, "SELECT TYP FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?");
    q.bind(1, list);
    return q.step() ? q.integer(0) : 0;
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because toupper is undefined for negative values, which the
    // bytes of UTF-8 letters can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The profile whose list limits the operator's types; 0 when none limits
// them (an administrator, or an operator without a profile). `known` is
// false for an unknown operator.
std::int64_t LimitingProfile(Context& ctx, std::int64_t operatorId, bool& known)
{
    Query op(ctx, "SELECT TYP, PROFIL_PRAW FROM OPERATOR WHERE ID_OPERATOR = ?");
    op.bind(1, operatorId);
    // Set before the early return, since 0 comes back for an unknown operator as well as for an
    // unlimited one. Callers must test it first, or the 0 would open every active type to an
    // operator who does not exist.
    known = op.step();
    if (!known || (op.integer("TYP") & kAdministratorBit) != 0)
        return 0;
    return op.integer("PROFIL_PRAW");
}

// ?1 is the parameter group, ?2 the profile and ?3 the list kind. With ?2 = 0 every active type
// passes; with profile 12 whose list holds types 5 and 9, only those two pass, and only while
// active. EXISTS returns a type once even if several list entries name it. The OR is bracketed, so
// a caller can append a further AND or an ORDER BY.
constexpr const char* kAllowedSql =
    "SELECT p.ID_PARAMETR FROM PARAMETR p WHERE p.GRUPA = ?1 AND p.STATUS = 1 AND (?2 = 0 OR EXISTS "
    "(SELECT 1 FROM PARAM_LISTA_POZ i JOIN PARAM_LISTA l ON l.ID_PARAM_LISTA = i.ID_PARAM_LISTA "
    "WHERE l.ID_KLIENT = ?2 AND l.TYP = ?3 AND i.ID_PARAMETR = p.ID_PARAMETR))";
} // namespace SZK_LOCAL

// FINANSE TYP_AKCJI="LISTA_TYPOW" GRUPA="DOK_KOSZT" [STATUS] [KOLEJNOSC]:
// the types with their group's name in TYP_GRUPA, in their own order, each
// with the change counter an exchange of two types' places names.
Answer ListaTypow(Context& ctx, const Request& req)
{
    if (req.has("GRUPA") && req.attr("GRUPA") != kCostTypeGroup)
        throw EngineError(SZK_LOCAL::kMsgBadGroup);
    const std::string order = SZK_LOCAL::Upper(req.attr("KOLEJNOSC"));
    // The one accepted name is also the default order, so the attribute is checked but never
    // reaches the SQL.
    if (!order.empty() && order != "ID_WLASNE")
        throw EngineError(SZK_LOCAL::kMsgBadOrder);
    // A type whose WARTOSC_INT names no entry of the group DOK_KOSZT_GR is still listed, with an
    // empty TYP_GRUPA. ID_PARAMETR settles the order of types that share a place.
    Query q(ctx, "SELECT p.ID_PARAMETR AS ID_PARAMETR, p.WARTOSC_TEKST AS WARTOSC_TEKST, "
                 "coalesce(g.WARTOSC_TEKST, '') AS TYP_GRUPA, p.OPIS AS OPIS, p.WARTOSC_INT AS WARTOSC_INT, "
                 "p.ID_WLASNE AS ID_WLASNE, p.STATUS AS STATUS, p.ZMIANA_NR AS ZMIANA_NR FROM PARAMETR p "
                 "LEFT JOIN PARAMETR g ON g.ID_PARAMETR = p.WARTOSC_INT AND g.GRUPA = ?1 "
                 "WHERE p.GRUPA = ?2 AND (?3 = 0 OR p.STATUS = ?4) ORDER BY p.ID_WLASNE, p.ID_PARAMETR");
    q.bind(1, kCostTypeGroupGroup).bind(2, kCostTypeGroup);
    // ?3 tells whether STATUS was sent at all, so that STATUS="0" can select the types with status
    // 0: without the attribute ?3 is 0 and all types pass, with "0" the pair is 1 and 0.
    q.bind(3, std::int64_t(req.has("STATUS") ? 1 : 0)).bind(4, req.attrInt("STATUS"));
    return TableFromQuery(q);
}

const Handler kHandlers[] = {
    {"FINANSE", "LISTA_TYPOW", &ListaTypow, kRead | RightOf(kRightCostDocuments)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

bool IsCostTypeParameterGroup(std::string_view group)
{
    return group == kCostTypeGroup || group == kCostTypeGroupGroup;
}

void RequireCostTypeSettingsRight(Context& ctx)
{
    RequireOperatorRight(ctx, kRightCostTypeSettings);
}

std::vector<std::int64_t> AllowedCostDocumentTypes(Context& ctx, std::int64_t operatorId)
{
    std::vector<std::int64_t> ids;
    bool known = false;
    const std::int64_t profile = SZK_LOCAL::LimitingProfile(ctx, operatorId, known);
    // An unknown operator gets an empty list, not the unlimited one that profile 0 would give.
    if (!known)
        return ids;
    Query q(ctx, std::string(SZK_LOCAL::kAllowedSql) + " ORDER BY p.ID_WLASNE, p.ID_PARAMETR");
    q.bind(1, kCostTypeGroup).bind(2, profile).bind(3, kCostTypeProfileListKind);
    while (q.step())
        ids.push_back(q.integer(0));
    return ids;
}

bool CostDocumentTypeAllowed(Context& ctx, std::int64_t operatorId, std::int64_t typeId)
{
    bool known = false;
    const std::int64_t profile = SZK_LOCAL::LimitingProfile(ctx, operatorId, known);
    if (!known || typeId <= 0)
        return false;
    // Narrows the shared query to one type, so a returned row means allowed; an inactive type or
    // one of another group finds none.
    Query q(ctx, std::string(SZK_LOCAL::kAllowedSql) + " AND p.ID_PARAMETR = ?4");
    q.bind(1, kCostTypeGroup).bind(2, profile).bind(3, kCostTypeProfileListKind).bind(4, typeId);
    return q.step();
}

Answer CostTypeParameterNew(Context& ctx, const Request& req)
{
    const std::string group = req.attr("GRUPA");
    RequireCostTypeSettingsRight(ctx);
    // The new entry goes after the highest place in its group: places 1, 2 and 5 give 6, and gaps
    // are not refilled. An empty group starts at 1 through coalesce.
    Query last(ctx, "SELECT coalesce(max(ID_WLASNE), 0) + 1 FROM PARAMETR WHERE GRUPA = ?");
    last.bind(1, group);
    const std::int64_t place = last.step() ? last.integer(0) : 1;
    return ctx.generic(req, {{"ID_WLASNE", std::to_string(place)}, {"STATUS", "1"}});
}

Answer CostTypeParameterEdit(Context& ctx, const Request& req)
{
    const std::string stored = SZK_LOCAL::StoredGroup(ctx, req.attrInt("ID_PARAMETR"));
    if (stored.empty())
        throw EngineError(kMsgNotFound);
    // The comparison is with the stored group, so a request may repeat the entry's own group but
    // not name another.
    if (req.has("GRUPA") && req.attr("GRUPA") != stored)
        throw EngineError(SZK_LOCAL::kMsgForeignGroup);
    RequireCostTypeSettingsRight(ctx);
    return ctx.generic(req);
}

Answer CostTypeParameterRemove(Context& ctx, const Request& req)
{
    RequireCostTypeSettingsRight(ctx);
    return ctx.generic(req);
}

void CheckCostTypeProfileListHead(Context& ctx, const Request& head)
{
    const std::string_view name = head.name();
    // A new or wholly saved head states its kind in the request; for other requests the kind is
    // read from the stored list.
    const bool byKind = name == "PARAM_LISTA_NOWA" || name == "PARAM_LISTA_ZAPISZ";
    const std::int64_t kind =
        byKind ? head.attrInt("TYP") : SZK_LOCAL::StoredListKind(ctx, head.attrInt("ID_PARAM_LISTA"));
    if (kind != kCostTypeProfileListKind)
        return;
    // A removal needs no owner, and an edit that leaves ID_KLIENT out does not touch the owner, so
    // neither is checked further.
    if (name == "PARAM_LISTA_USUN" || (!byKind && !head.has("ID_KLIENT")))
        return;
    // The owner must be a PRAWA row of TYP 2 or 3; an id that exists with another TYP is refused
    // like a missing one.
    Query profile(ctx, "SELECT 1 FROM PRAWA WHERE ID_PRAWA = ? AND TYP IN (2, 3)");
    profile.bind(1, head.attrInt("ID_KLIENT"));
    if (!profile.step())
        throw EngineError(SZK_LOCAL::kMsgNoProfile);
}

void CheckCostTypeProfileListMember(Context& ctx, std::int64_t list, std::string_view memberGroup)
{
    // The group is compared first, so a cost-document type is accepted without a query; other
    // members are refused only when the list is of kind 7.
    if (memberGroup != kCostTypeGroup && SZK_LOCAL::StoredListKind(ctx, list) == kCostTypeProfileListKind)
        throw EngineError(SZK_LOCAL::kMsgNotCostType);
}

} // namespace szk::engine
