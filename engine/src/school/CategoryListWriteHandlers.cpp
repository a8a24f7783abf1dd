// KTG_LISTA TYP_AKCJI="ZAPIS": the whole new membership of the system's list
// of active main branches (TYP 6, owner 0). A head names the list:
//   KTG_LISTA_EDYTUJ ID_KTG_LISTA ZMIANA_NR   the stored list, with the
//       counter its read answered (refused when another workstation saved
//       the list since);
//   KTG_LISTA_NOWA TYP ID_ELEMENT   a new one (refused while one exists);
// then one KATEGORIA ID per member, each a main branch of the group tree, at
// least one (an empty list would read as none and could not be saved again).
// While rights control is on, an operator who is not an administrator needs
// the right of the menu command that edits the list.
#include "core/HandlerSupport.h"

#include <set>

namespace szk::engine
{

namespace
{

constexpr std::int64_t kActiveMainBranches = 6;
constexpr std::int64_t kRightActiveMainBranches = 82;
// Members of one list at most (far more than any school has branches).
constexpr std::size_t kMaxMembers = 10000;

constexpr const char* kMsgNoHead = "Brak opisu listy kategorii";
constexpr const char* kMsgKind = "Ten rodzaj listy kategorii nie może być zapisany";
constexpr const char* kMsgNoList = "Lista kategorii nie istnieje";
constexpr const char* kMsgListExists = "Lista aktywnych gałęzi głównych już istnieje";
constexpr const char* kMsgNotMainBranch = "Pozycja listy nie jest gałęzią główną drzewa grup";
constexpr const char* kMsgTooMany = "Zbyt wiele pozycji listy";
constexpr const char* kMsgEmpty = "Nie zaznaczono żadnej pozycji na liście";

struct StoredList
{
    std::int64_t id = 0;
    std::int64_t counter = 0;
};

StoredList ListOfActiveBranches(Context& ctx)
{
    Query q(ctx, std::string("SELECT ID_KTG_LISTA, ZMIANA_NR FROM KTG_LISTA WHERE ID_ELEMENT = 0 AND TYP = ? "
                             "ORDER BY ID_KTG_LISTA") +
                     (ctx.db().isServer() ? " FOR UPDATE" : ""));
    q.bind(1, kActiveMainBranches);
    StoredList stored;
    if (q.step())
        stored = {q.integer("ID_KTG_LISTA"), q.integer("ZMIANA_NR")};
    return stored;
}

Answer KtgListaZapis(Context& ctx, const Request& req)
{
    if (!IsAdministrator(ctx.session()) && RightsControlOn(ctx) &&
        !OperatorHasRight(ctx, ctx.session().operatorId, kRightActiveMainBranches))
        throw EngineError(kMsgNoRight);
    const std::vector<Request>& children = req.children();
    if (children.empty())
        throw EngineError(kMsgNoHead);
    const Request& head = children.front();
    const StoredList stored = ListOfActiveBranches(ctx);
    std::int64_t list = 0;
    if (head.name() == "KTG_LISTA_EDYTUJ")
    {
        list = head.attrInt("ID_KTG_LISTA");
        if (list == 0 || list != stored.id)
            throw EngineError(stored.id == 0 ? kMsgNoList : kMsgKind);
        const std::string counter = head.attr(kChangeCounter);
        if (counter.empty())
            throw EngineError(kMsgNoChangeCounter);
        if (counter != std::to_string(stored.counter))
            throw EngineError(kMsgChangedByAnother);
    }
    else if (head.name() == "KTG_LISTA_NOWA")
    {
        if (head.attrInt("TYP") != kActiveMainBranches || head.attrInt("ID_ELEMENT") != 0)
            throw EngineError(kMsgKind);
        if (stored.id != 0)
            throw EngineError(kMsgListExists);
    }
    else
        throw EngineError(kMsgNoHead);

    std::set<std::int64_t> members;
    for (std::size_t i = 1; i < children.size(); ++i)
    {
        const Request& child = children[i];
        if (child.name() != "KATEGORIA")
            continue;
        const std::int64_t id = child.attrInt("ID");
        Query q(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND WYZEJ = 0 AND PRZESTRZEN = 'GRUPA'");
        q.bind(1, id);
        if (!q.step())
            throw EngineError(kMsgNotMainBranch);
        members.insert(id);
        if (members.size() > kMaxMembers)
            throw EngineError(kMsgTooMany);
    }
    if (members.empty())
        throw EngineError(kMsgEmpty);

    if (list == 0)
    {
        Query insert(ctx, "INSERT INTO KTG_LISTA (ID_ELEMENT, TYP) VALUES (0, ?)");
        insert.bind(1, kActiveMainBranches);
        insert.exec();
        list = ctx.db().lastInsertId();
    }
    else
    {
        Query moved(ctx, "UPDATE KTG_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_KTG_LISTA = ?");
        moved.bind(1, list);
        moved.exec();
    }
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, list);
    clear.exec();
    Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
    for (std::int64_t id : members)
    {
        add.statement().reset();
        add.bind(1, list).bind(2, id);
        add.exec();
    }
    return Answer::Id(list);
}

const Handler kHandlers[] = {
    {"KTG_LISTA", "ZAPIS", &KtgListaZapis, kWrite | Counted(RightOf(kRightActiveMainBranches), "KTG_LISTA")},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
