// Writes of the category trees (groups, subjects, accommodation): adding and
// editing an element through the group family, moving and deleting one.
// WYZEJ, GALAZ and POZIOM stay consistent: a top element (WYZEJ 0) is its
// own branch at level 1, any other shares its parent's branch one level
// deeper.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "school/GroupDataChecks.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgParentMissing = "Element nadrzędny nie istnieje";
constexpr const char* kMsgOtherSpace = "Element nadrzędny należy do innej struktury";
constexpr const char* kMsgSpaceChange = "Nie można zmienić struktury, do której należy element";
constexpr const char* kMsgUnknownSpace = "Nieznana struktura elementu";
constexpr const char* kMsgMoveIntoOwn =
    "Nie można przenieść elementu do niego samego ani do jego elementu podrzędnego";
constexpr const char* kMsgHasChildren = "Istnieją elementy podrzędne - usunięcie niemożliwe";
constexpr const char* kMsgHasPeople = "Do elementu są przypisane osoby - usunięcie niemożliwe";
constexpr const char* kMsgElementGone =
    "Element nie istnieje - mógł zostać usunięty na innym stanowisku. Odczytaj dane ponownie";

constexpr const char* kMsgEditNotServed = "Brak praw do edycji poza zakresem obsługiwanych kierunków i grup";
constexpr const char* kMsgAddNotServed =
    "Dodanie grupy na tym pozomie nie jest możliwe.\nDodana grupa znalazłaby "
    "się poza zakresem obsługiwanym przez operatora";

// Deepest level kept when levels are recomputed (a guard against loops).
constexpr int kMaxDepth = 1000;

constexpr std::string_view kSpaces[] = {"GRUPA", "PRZEDMIOT", "ZAKWATER"};
constexpr std::string_view kGroupSpace = "GRUPA";
constexpr std::string_view kAccommodationSpace = "ZAKWATER";

// Rights on the group tree for a delete and a move.
constexpr std::int64_t kRightDeleteGroup = 1351;
constexpr std::int64_t kRightMoveGroup = 1466;

// Whose windows write each space: the group tree and the groups' data
// dialogs, the subject lists, the accommodation structure with its elements
// and rooms; its tree alone moves and deletes an accommodation element.
enum class TreeWrite
{
    Save,
    MoveOrDelete,
};

void RequireSpaceRights(Context& ctx, std::string_view space, TreeWrite write)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return;
    bool held = false;
    if (space == kGroupSpace)
        held = write == TreeWrite::MoveOrDelete ||
               OperatorHoldsAnyRight(ctx, {kRightGroupTree, kRightGroupEdit, kRightSubgroupsEdit,
                                           kRightWardGroupEdit, kRightWardSubgroupsEdit});
    else if (space == kAccommodationSpace)
        held = write == TreeWrite::MoveOrDelete
                   ? OperatorHoldsAnyRight(ctx, {kRightAccommodationStructure})
                   : OperatorHoldsAnyRight(ctx, {kRightAccommodationStructure, kRightAccommodationElementEdit,
                                                 kRightAccommodationRoomEdit});
    else
        held = OperatorHoldsAnyRight(ctx, {kRightSubjectList, kRightEditSubjectsWhileChoosing});
    if (!held)
        throw EngineError(kMsgNoRight);
}

// Columns a save never takes from the request.
constexpr std::string_view kComputedColumns[] = {"ID_KATEGORIA", "WYZEJ",      "GALAZ",
                                                 "POZIOM",       "PRZESTRZEN", "ZMIANA_NR"};

struct Element
{
    std::int64_t id = 0;
    std::int64_t parent = 0;
    std::int64_t branch = 0;
    std::int64_t level = 1;
    std::string space;
};

bool ReadElement(Context& ctx, std::int64_t id, Element& out)
{
    Query q(ctx, "SELECT WYZEJ, GALAZ, POZIOM, PRZESTRZEN FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, id);
    if (id <= 0 || !q.step())
        return false;
    out = {id, q.integer("WYZEJ"), q.integer("GALAZ"), q.integer("POZIOM"), q.text("PRZESTRZEN")};
    return true;
}

Element RequireElement(Context& ctx, std::int64_t id)
{
    Element e;
    if (!ReadElement(ctx, id, e))
        throw EngineError(kMsgNotFound);
    return e;
}

// The parent of a new or moved element; 0 is the top level.
Element RequireParent(Context& ctx, std::int64_t id)
{
    Element p;
    if (id != 0 && !ReadElement(ctx, id, p))
        throw EngineError(kMsgParentMissing);
    return p;
}

bool IsComputed(std::string_view column)
{
    for (std::string_view c : kComputedColumns)
        if (column == c)
            return true;
    return false;
}

// Values of the request's attributes that name a column of KATEGORIA; a
// group's symbol in the form it is kept in.
std::vector<std::pair<std::string, Value>> ColumnValues(Context& ctx, const Request& req, bool group)
{
    std::vector<std::pair<std::string, Value>> out;
    for (const ColumnInfo& c : ctx.table("KATEGORIA"))
    {
        if (IsComputed(c.name) || !req.has(c.name))
            continue;
        switch (c.kind)
        {
        case ColumnKind::Integer:
            out.emplace_back(c.name, Value(req.attrInt(c.name)));
            break;
        case ColumnKind::Decimal:
            out.emplace_back(c.name, Value(req.attrDouble(c.name)));
            break;
        default:
            RequireTextFits("KATEGORIA", c.name, req.attr(c.name));
            out.emplace_back(c.name, Value(group && c.name == "SYMBOL" ? StoredGroupSymbol(req.attr(c.name))
                                                                       : req.attr(c.name)));
        }
    }
    return out;
}

// Branch and level of the element and everything below it, from its new
// place under the parent.
void PlaceSubtree(Context& ctx, std::int64_t id, const Element& parent)
{
    const std::int64_t branch = parent.id == 0 ? id : parent.branch;
    const std::int64_t level = parent.id == 0 ? 1 : parent.level + 1;
    Query q(ctx, "WITH RECURSIVE sub(ID, LVL) AS (SELECT CAST(?1 AS BIGINT), CAST(?2 AS BIGINT) UNION ALL "
                 "SELECT k.ID_KATEGORIA, sub.LVL + 1 FROM KATEGORIA k JOIN sub ON k.WYZEJ = sub.ID "
                 "WHERE sub.LVL < ?4) "
                 "UPDATE KATEGORIA SET GALAZ = ?3, "
                 "POZIOM = (SELECT min(LVL) FROM sub WHERE sub.ID = KATEGORIA.ID_KATEGORIA) "
                 "WHERE ID_KATEGORIA IN (SELECT ID FROM sub)");
    q.bind(1, id).bind(2, level).bind(3, branch).bind(4, std::int64_t(kMaxDepth));
    q.exec();
}

// The element and those above it, up to its top element.
std::set<std::int64_t> AncestorsOf(Context& ctx, std::int64_t id)
{
    std::set<std::int64_t> chain;
    Query q(ctx, "SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    for (std::int64_t at = id; at != 0 && chain.insert(at).second;)
    {
        q.statement().reset();
        q.bind(1, at);
        if (!q.step())
            break;
        at = q.integer("WYZEJ");
    }
    return chain;
}

// Whether the candidate is the element itself or lies below it.
bool IsInSubtree(Context& ctx, std::int64_t element, std::int64_t candidate)
{
    return AncestorsOf(ctx, candidate).contains(element);
}

// The element with its subtree under another parent. Operators serving a
// direction above its old or its new place have their served groups
// computed again.
void MoveElement(Context& ctx, const Element& element, std::int64_t parentId)
{
    if (parentId == element.parent)
        return;
    Element parent = RequireParent(ctx, parentId);
    if (parentId != 0 && parent.space != element.space)
        throw EngineError(kMsgOtherSpace);
    if (IsInSubtree(ctx, element.id, parentId))
        throw EngineError(kMsgMoveIntoOwn);
    std::set<std::int64_t> above = AncestorsOf(ctx, element.parent);
    above.merge(AncestorsOf(ctx, parentId));
    Query q(ctx, "UPDATE KATEGORIA SET WYZEJ = ? WHERE ID_KATEGORIA = ?");
    q.bind(1, parentId).bind(2, element.id);
    q.exec();
    PlaceSubtree(ctx, element.id, parent);
    RefreshServedGroups(ctx, above);
}

// A group moved by an operator with served groups leaves and enters only
// served places: he may edit it, and he may add under its new parent.
void RequireServedMove(Context& ctx, const Element& element, std::int64_t parentId)
{
    if (element.space != kGroupSpace || parentId == element.parent)
        return;
    RequireServedGroup(ctx, element.id, kMsgEditNotServed);
    RequireServedGroup(ctx, parentId, kMsgAddNotServed);
}

// Nested commands of a save (the element's calendar, its attributes) run
// for the element just written.
void RunChildren(Context& ctx, const Request& req, std::int64_t id)
{
    ctx.rememberId("ID_KATEGORIA", id);
    for (const Request& child : req.children())
        ctx.run(child);
}

// A group added under a served one is served too: its id joins the served
// groups of every operator who serves the parent.
void ServeNewGroup(Context& ctx, std::int64_t id, std::int64_t parent)
{
    std::vector<std::int64_t> operators;
    {
        Query q(ctx, "SELECT ID_OPERATOR FROM OPERATOR WHERE OBSLUGA_GRUP <> '' ORDER BY ID_OPERATOR");
        while (q.step())
            operators.push_back(q.integer(0));
    }
    for (std::int64_t op : operators)
    {
        std::set<std::int64_t> served = OperatorServedGroups(ctx, op);
        if (!served.contains(parent))
            continue;
        served.insert(id);
        Query q(ctx, "UPDATE OPERATOR SET OBSLUGA_GRUP = ? WHERE ID_OPERATOR = ?");
        q.bind(1, ServedGroupsText(served)).bind(2, op);
        q.exec();
    }
}

// GRUPA TYP_AKCJI="DODAJ" WYZEJ PRZESTRZEN NAZWA ...: a new element under
// WYZEJ (0: a top element) in the space of its parent; answers its id.
Answer GrupaDodaj(Context& ctx, const Request& req)
{
    Element parent = RequireParent(ctx, req.attrInt("WYZEJ"));
    std::string space = req.attr("PRZESTRZEN");
    if (space.empty())
        space = parent.id != 0 ? parent.space : std::string("GRUPA");
    bool known = false;
    for (std::string_view s : kSpaces)
        known = known || s == space;
    if (!known)
        throw EngineError(kMsgUnknownSpace);
    if (parent.id != 0 && parent.space != space)
        throw EngineError(kMsgOtherSpace);
    RequireSpaceRights(ctx, space, TreeWrite::Save);
    if (space == kGroupSpace)
    {
        RequireServedGroup(ctx, parent.id, kMsgAddNotServed);
        CheckGroupSave(ctx, req, 0, parent.id);
    }

    std::vector<std::pair<std::string, Value>> values = ColumnValues(ctx, req, space == kGroupSpace);
    std::string names = "WYZEJ, PRZESTRZEN", marks = "?, ?";
    for (const auto& v : values)
    {
        names += ", " + v.first;
        marks += ", ?";
    }
    Query q(ctx, "INSERT INTO KATEGORIA (" + names + ") VALUES (" + marks + ")");
    q.bind(1, parent.id).bind(2, space);
    for (std::size_t i = 0; i < values.size(); ++i)
        q.bind(int(i + 3), values[i].second);
    q.exec();
    const std::int64_t id = ctx.db().lastInsertId();
    PlaceSubtree(ctx, id, parent);
    if (space == kGroupSpace)
    {
        StoreGroupSymbolParts(ctx, id, req.has("SYMBOL"));
        ServeNewGroup(ctx, id, parent.id);
    }
    RunChildren(ctx, req, id);
    return Answer::Id(id);
}

// GRUPA TYP_AKCJI="EDYTUJ" ID_KATEGORIA ...: the element's data; a WYZEJ
// other than its parent moves it as KATEGORIA_PRZENIES does.
Answer GrupaEdytuj(Context& ctx, const Request& req)
{
    const Element element = RequireElement(ctx, req.attrInt("ID_KATEGORIA"));
    if (req.has("PRZESTRZEN") && !req.attr("PRZESTRZEN").empty() && req.attr("PRZESTRZEN") != element.space)
        throw EngineError(kMsgSpaceChange);
    RequireSpaceRights(ctx, element.space, TreeWrite::Save);
    const bool group = element.space == kGroupSpace;
    if (group)
    {
        RequireServedGroup(ctx, element.id, kMsgEditNotServed);
        CheckGroupSave(ctx, req, element.id, req.has("WYZEJ") ? req.attrInt("WYZEJ") : element.parent);
        if (req.has("WYZEJ") && req.attrInt("WYZEJ") != element.parent)
        {
            CheckGroupTreeRight(ctx, kRightMoveGroup);
            RequireServedMove(ctx, element, req.attrInt("WYZEJ"));
        }
    }
    std::vector<std::pair<std::string, Value>> values = ColumnValues(ctx, req, group);
    if (!values.empty())
    {
        std::string set;
        for (const auto& v : values)
            set += (set.empty() ? "" : ", ") + v.first + " = ?";
        Query q(ctx, "UPDATE KATEGORIA SET " + set + " WHERE ID_KATEGORIA = ?");
        for (std::size_t i = 0; i < values.size(); ++i)
            q.bind(int(i + 1), values[i].second);
        q.bind(int(values.size() + 1), element.id);
        q.exec();
    }
    if (req.has("WYZEJ"))
        MoveElement(ctx, element, req.attrInt("WYZEJ"));
    if (group)
        StoreGroupSymbolParts(ctx, element.id, req.has("SYMBOL"));
    RunChildren(ctx, req, element.id);
    return Answer::Ok();
}

// The element a tree's move or delete names. An accommodation element's must
// name the counter read with the tree (compared before the handler runs).
Element RequireTreeElement(Context& ctx, const Request& req)
{
    Element e;
    if (!ReadElement(ctx, req.attrInt("ID_KATEGORIA"), e))
        throw EngineError(kMsgElementGone);
    if (e.space == kAccommodationSpace && req.attr(kChangeCounter).empty())
        throw EngineError(kMsgNoChangeCounter);
    return e;
}

// KATEGORIA_PRZENIES / GRUPA TYP_AKCJI="PRZENIES" ID_KATEGORIA WYZEJ: the
// element with its subtree under another element of its space (a group
// only within the mover's served groups).
Answer CategoryMove(Context& ctx, const Request& req)
{
    const Element element = RequireTreeElement(ctx, req);
    RequireSpaceRights(ctx, element.space, TreeWrite::MoveOrDelete);
    if (element.space == kGroupSpace)
        CheckGroupTreeRight(ctx, kRightMoveGroup);
    RequireServedMove(ctx, element, req.attrInt("WYZEJ"));
    MoveElement(ctx, element, req.attrInt("WYZEJ"));
    return Answer::Ok();
}

// KATEGORIA_USUN / GRUPA TYP_AKCJI="USUN" ID_KATEGORIA: an element without
// sub-elements and without anybody placed in it (a group only among the
// operator's served groups).
Answer CategoryDelete(Context& ctx, const Request& req)
{
    const Element element = RequireTreeElement(ctx, req);
    RequireSpaceRights(ctx, element.space, TreeWrite::MoveOrDelete);
    if (element.space == kGroupSpace)
    {
        CheckGroupTreeRight(ctx, kRightDeleteGroup);
        RequireServedGroup(ctx, element.id, kMsgEditNotServed);
    }
    Query children(ctx, "SELECT 1 FROM KATEGORIA WHERE WYZEJ = ? LIMIT 1");
    children.bind(1, element.id);
    if (children.step())
        throw EngineError(kMsgHasChildren);
    Query people(ctx, "SELECT 1 FROM KLIENT WHERE ID_KATEGORIA = ?1 "
                      "UNION ALL SELECT 1 FROM KLIENT_GRUPA WHERE ID_KATEGORIA = ?1 LIMIT 1");
    people.bind(1, element.id);
    if (people.step())
        throw EngineError(kMsgHasPeople);
    Query lists(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KATEGORIA = ?");
    lists.bind(1, element.id);
    lists.exec();
    Query q(ctx, "DELETE FROM KATEGORIA WHERE ID_KATEGORIA = ?");
    q.bind(1, element.id);
    q.exec();
    return Answer::Ok();
}

// Elements are added and edited by the group tree's editor, the data
// dialogs of the four group branches and the accommodation structure with
// its elements and rooms.
constexpr AccessRule kElementWrites = RightOf(
    kRightGroupTree, kRightGroupEdit, kRightSubgroupsEdit, kRightWardGroupEdit, kRightWardSubgroupsEdit,
    kRightAccommodationStructure, kRightAccommodationElementEdit, kRightAccommodationRoomEdit);
// Moved and deleted in the trees of groups, subjects and accommodation.
constexpr AccessRule kTreeEditorWrites = RightOf(
    kRightGroupTree, kRightSubjectList, kRightEditSubjectsWhileChoosing, kRightAccommodationStructure);

const Handler kHandlers[] = {
    {"GRUPA", "DODAJ", &GrupaDodaj, kWrite | kElementWrites},
    {"GRUPA", "EDYTUJ", &GrupaEdytuj, kWrite | Counted(kElementWrites, "KATEGORIA")},
    {"GRUPA", "PRZENIES", &CategoryMove,
     kWrite | RightOf(kRightGroupTree, kRightSubjectList, kRightEditSubjectsWhileChoosing)},
    {"GRUPA", "USUN", &CategoryDelete,
     kWrite | RightOf(kRightGroupTree, kRightSubjectList, kRightEditSubjectsWhileChoosing,
                      kRightGroupEditSubgroups, kRightWardGroupEditSubgroups)},
    {"KATEGORIA_PRZENIES", nullptr, &CategoryMove, kWrite | kTreeEditorWrites},
    {"KATEGORIA_USUN", nullptr, &CategoryDelete, kWrite | kTreeEditorWrites},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
