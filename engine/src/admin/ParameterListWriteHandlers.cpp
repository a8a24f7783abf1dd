// PARAM_LISTA TYP_AKCJI="ZAPIS": the set of parameters stored for an owner
// record (a template's school types, an operator's books, a group's
// attributes, a survey's answers ...). One head element says which list,
// the PARAMETR ID [PAR_WARTOSC_TEKST|PAR_WARTOSC_INT] elements after it are
// the whole new set:
//   PARAM_LISTA_NOWA TYP [ID_KLIENT] [OPIS]   a new list (ID_KLIENT 0 or
//       missing inside a TRANSAKCJA: the client created by that write);
//   PARAM_LISTA_EDYTUJ ID_PARAM_LISTA [OPIS] [ID_KLIENT]   the list's set;
//   PARAM_LISTA_ZAPISZ TYP ID_KLIENT   the owner's list of that type, made
//       when there is none (ID_KLIENT 0 in a group's save: that group);
//   PARAM_LISTA_USUN ID_PARAM_LISTA   the list removed.
// Every PARAMETR must name a stored parameter. A head that reaches a stored
// list names the ZMIANA_NR read with it (by id: refused without one; by
// owner and type: none named means none was read, so a list stored since is
// refused as changed, and a new list is never doubled). Every save of a
// list's items moves its counter on. Each head is a write of the windows
// that save lists of its kind (KindRule).
#include "admin/ParameterBounds.h"
#include "core/Charset.h"
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "finance/CostDocumentTypes.h"
#include "leavers/MarketingInformation.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgNoHead = "Brak określenia zapisywanej listy parametrów";
constexpr const char* kMsgNoList = "Nie znaleziono listy parametrów";
constexpr const char* kMsgNoParameter = "Nie znaleziono parametru o podanym identyfikatorze";
constexpr const char* kMsgBadElement = "Niepoprawny element listy parametrów: ";
constexpr std::int64_t kEmptyValue = -9999999;

// The kinds a window saves, with the rights of the windows; any other kind
// (2, an operator's pupil books, changed by the administrator in the
// operator's own save) is the administrator's.
constexpr std::int64_t kGroupAttributeListKind = 6;
constexpr std::int64_t kSchoolTypeListKind = 9;
struct KindRule
{
    std::int64_t kind;
    AccessRule rule;
};
constexpr KindRule kKindRules[] = {
    // A group's attributes: the group's data dialog.
    {kGroupAttributeListKind, RightOf(kRightGroupTree, kRightGroupEdit, kRightSubgroupsEdit,
                                      kRightWardGroupEdit, kRightWardSubgroupsEdit)},
    // The cost types a rights profile allows.
    {kCostTypeProfileListKind, RightOf(kRightCostTypeSettings)},
    // A template's school types: the template editor.
    {kSchoolTypeListKind, RightOf(kRightPrintTemplates)},
    // The items a group's survey asks: the marketing information window.
    {kGroupRestrictionListKind, RightOf(kRightMarketingInfo)},
    // A new person's survey answers: the windows that save a new person.
    {kSurveyAnswerListKind, RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilDataEdit, kRightWardNew,
                                    kRightWardDataEdit, kRightWebImport, kRightWebEnrolments)},
    {kTakenAnswerListKind, RightOf(kRightPupilNewMenu, kRightPupilNew, kRightPupilDataEdit, kRightWardNew,
                                   kRightWardDataEdit, kRightWebImport, kRightWebEnrolments)},
    // The professions of a city: "Zawody dla miasta".
    {kCityProfessionListKind, RightOf(kRightCityProfessions)},
};
constexpr AccessRule kOtherKinds = AdminOnly();

const AccessRule& RuleOfKind(std::int64_t kind)
{
    for (const KindRule& k : kKindRules)
    {
        if (k.kind == kind)
            return k.rule;
    }
    return kOtherKinds;
}

std::int64_t StoredKind(Context& ctx, std::int64_t list)
{
    Query q(ctx, "SELECT TYP FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?");
    q.bind(1, list);
    return q.step() ? q.integer(0) : 0;
}

// The head's write as one of the list's kind (named by the head, or that of
// the stored list it names).
void RequireKindWrite(Context& ctx, const Request& head, Access access, std::int64_t kind)
{
    const std::string action = head.action();
    AccessCheck check{head.name(), "PARAM_LISTA", access, head, action};
    check.rule = &RuleOfKind(kind);
    ctx.requireWrite(check);
}

bool IsHead(std::string_view name)
{
    return name == "PARAM_LISTA_NOWA" || name == "PARAM_LISTA_EDYTUJ" || name == "PARAM_LISTA_ZAPISZ" ||
           name == "PARAM_LISTA_USUN";
}

std::int64_t NewList(Context& ctx, std::int64_t type, std::int64_t owner, const std::string& desc)
{
    CheckMarketingListOwner(ctx, type, owner);
    Query q(ctx, "INSERT INTO PARAM_LISTA (ID_KLIENT, TYP, STATUS, OPIS) VALUES (?, ?, 1, ?)");
    q.bind(1, owner).bind(2, type).bind(3, desc).exec();
    const std::int64_t id = ctx.db().lastInsertId();
    RecordSurveyDay(ctx, type, id);
    return id;
}

void RequireList(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoList);
}

// The owner's list of a type a head by owner names (0: none); the owner's
// save takes its active one, a new list any.
std::int64_t OwnersList(Context& ctx, const Request& head)
{
    const bool save = head.name() == "PARAM_LISTA_ZAPISZ";
    std::int64_t owner = ctx.resolveId(head, "ID_KLIENT");
    if (owner == 0 && save)
        owner = ctx.createdId("ID_KATEGORIA");
    if (owner <= 0)
        return 0;
    Query find(ctx, std::string("SELECT ID_PARAM_LISTA FROM PARAM_LISTA WHERE ID_KLIENT = ? AND TYP = ?") +
                        (save ? " AND STATUS = 1" : "") + " ORDER BY ID_PARAM_LISTA");
    find.bind(1, owner).bind(2, head.attrInt("TYP"));
    return find.step() ? find.integer(0) : 0;
}

// Compares the counter a head names with that of the stored list it reaches,
// before anything is written.
void CheckCounter(Context& ctx, const Request& head)
{
    const std::string_view name = head.name();
    const bool byId = name == "PARAM_LISTA_EDYTUJ" || name == "PARAM_LISTA_USUN";
    // A list made earlier in the same transaction is named by 0.
    if (byId && head.attrInt("ID_PARAM_LISTA", 0) <= 0)
        return;
    const std::int64_t list = byId ? head.attrInt("ID_PARAM_LISTA") : OwnersList(ctx, head);
    const bool named = !head.attr(kChangeCounter).empty();
    if (list == 0)
    {
        if (named && !byId)
            throw EngineError(kMsgChangedByAnother);
        return;
    }
    Query q(ctx, "SELECT ZMIANA_NR FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?");
    q.bind(1, list);
    if (!q.step())
        return;
    if (!named)
        throw EngineError(byId ? kMsgNoChangeCounter : kMsgChangedByAnother);
    if (head.attr(kChangeCounter) != std::to_string(q.integer(0)))
        throw EngineError(kMsgChangedByAnother);
}

// The list the head names (0 when it removes one).
std::int64_t ApplyHead(Context& ctx, const Request& head)
{
    std::string_view name = head.name();
    if (name == "PARAM_LISTA_NOWA")
    {
        RequireKindWrite(ctx, head, Access::Insert, head.attrInt("TYP"));
        // The owner's list stored since it was read (its counter named): that
        // one, never a second.
        if (std::int64_t stored = OwnersList(ctx, head))
            return stored;
        return NewList(ctx, head.attrInt("TYP"), ctx.resolveId(head, "ID_KLIENT"), head.attr("OPIS"));
    }
    if (name == "PARAM_LISTA_ZAPISZ")
    {
        RequireKindWrite(ctx, head, Access::Update, head.attrInt("TYP"));
        // A group's attributes: nested in the group's own save, 0 is that group.
        std::int64_t owner = ctx.resolveId(head, "ID_KLIENT");
        if (owner == 0)
            owner = ctx.createdId("ID_KATEGORIA");
        if (std::int64_t stored = OwnersList(ctx, head))
            return stored;
        return NewList(ctx, head.attrInt("TYP"), owner, head.attr("OPIS"));
    }
    std::int64_t id = ctx.resolveId(head, "ID_PARAM_LISTA");
    RequireList(ctx, id);
    const std::int64_t kind = StoredKind(ctx, id);
    if (name == "PARAM_LISTA_USUN")
    {
        RequireKindWrite(ctx, head, Access::Delete, kind);
        for (const char* sql : {"DELETE FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?",
                                "DELETE FROM PARAM_LISTA WHERE ID_PARAM_LISTA = ?"})
        {
            Query q(ctx, sql);
            q.bind(1, id).exec();
        }
        return 0;
    }
    RequireKindWrite(ctx, head, Access::Update, kind);
    for (const char* column : {"OPIS", "ID_KLIENT"})
    {
        if (!head.has(column))
            continue;
        Query u(ctx, std::string("UPDATE PARAM_LISTA SET ") + column + " = ? WHERE ID_PARAM_LISTA = ?");
        if (std::string_view(column) == "OPIS")
            u.bind(1, head.attr(column));
        else
            u.bind(1, head.attrInt(column));
        u.bind(2, id).exec();
    }
    return id;
}

void AddMember(Context& ctx, std::int64_t list, const Request& item)
{
    Query known(ctx, "SELECT GRUPA FROM PARAMETR WHERE ID_PARAMETR = ?");
    known.bind(1, item.attrInt("ID"));
    if (!known.step())
        throw EngineError(kMsgNoParameter);
    CheckCostTypeProfileListMember(ctx, list, known.text(0));
    std::int64_t number = item.attrInt("PAR_WARTOSC_INT", 0);
    std::string text = item.attr("PAR_WARTOSC_TEKST");
    // An attribute keeps "no value" apart from 0; the other lists store 0.
    if (number == kEmptyValue && known.text(0) != "ATRYBUT_GR")
        number = 0;
    if (text == std::to_string(kEmptyValue))
        text.clear();
    if (Utf8Chars(text) > kMaxListItemTextChars)
        throw EngineError("Wartość na liście parametrów może mieć najwyżej " +
                          std::to_string(kMaxListItemTextChars) + " znaków");
    Query q(ctx,
            "INSERT INTO PARAM_LISTA_POZ (ID_PARAM_LISTA, ID_PARAMETR, PAR_WARTOSC_TEKST, PAR_WARTOSC_INT) "
            "VALUES (?, ?, ?, ?)");
    q.bind(1, list).bind(2, item.attrInt("ID")).bind(3, text).bind(4, number).exec();
}

Answer ParamListaZapis(Context& ctx, const Request& req)
{
    std::vector<Request> children = req.children();
    if (children.empty() || children.front().name() == "PARAMETR")
        throw EngineError(kMsgNoHead);
    // Each list's items, and the lists of one save with them.
    const std::string tooMany =
        "Lista parametrów może mieć najwyżej " + std::to_string(kMaxListItems) + " pozycji";
    if (children.size() > 2 * kMaxListItems)
        throw EngineError(tooMany);
    Transaction tx(ctx);
    std::int64_t list = 0;
    bool removed = false;
    std::set<std::int64_t> saved;
    std::size_t items = 0;
    for (const Request& child : children)
    {
        if (IsHead(child.name()))
        {
            CheckCostTypeProfileListHead(ctx, child);
            CheckCounter(ctx, child);
            if (Utf8Chars(child.attr("OPIS")) > kMaxParameterTextChars)
                throw EngineError("Opis listy parametrów może mieć najwyżej " +
                                  std::to_string(kMaxParameterTextChars) + " znaków");
            items = 0;
        }
        else if (++items > kMaxListItems)
            throw EngineError(tooMany);
    }
    for (const Request& child : children)
    {
        std::string_view name = child.name();
        if (IsHead(name))
        {
            list = ApplyHead(ctx, child);
            if (list == 0)
                saved.erase(ctx.resolveId(child, "ID_PARAM_LISTA"));
            else
                saved.insert(list);
            removed = list == 0;
            if (!removed)
            {
                Query clear(ctx, "DELETE FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?");
                clear.bind(1, list).exec();
            }
        }
        else if (name == "PARAMETR" && !removed)
            AddMember(ctx, list, child);
        else
            throw EngineError(kMsgBadElement + std::string(name));
    }
    Query moved(ctx, "UPDATE PARAM_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = ?");
    for (std::int64_t id : saved)
    {
        moved.statement().reset();
        moved.bind(1, id).exec();
    }
    tx.commit();
    return Answer::Ok();
}

const Handler kParameterListWriteHandlers[] = {
    // Each head is checked as a write of its list's kind (RuleOfKind).
    {"PARAM_LISTA", "ZAPIS", &ParamListaZapis, kWrite | Counted(AnyOperator(), "PARAM_LISTA")},
};

const Registrar kParameterListWriteRegistrar(kParameterListWriteHandlers);

} // namespace

} // namespace szk::engine
