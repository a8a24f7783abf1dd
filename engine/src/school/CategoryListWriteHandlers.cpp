// KTG_LISTA TYP_AKCJI="ZAPIS": the whole new membership of the system's list
// of active main branches (TYP 6, owner 0). A head names the list:
//   KTG_LISTA_EDYTUJ ID_KTG_LISTA   the stored list;
//   KTG_LISTA_NOWA TYP ID_ELEMENT   a new one (refused while one exists);
// then one KATEGORIA ID per member, each a main branch of the group tree.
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

std::int64_t ListOfActiveBranches(Context& ctx)
{
    Query q(ctx, "SELECT ID_KTG_LISTA FROM KTG_LISTA WHERE ID_ELEMENT = 0 AND TYP = ? ORDER BY ID_KTG_LISTA");
    q.bind(1, kActiveMainBranches);
    return q.step() ? q.integer("ID_KTG_LISTA") : 0;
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
    const std::int64_t stored = ListOfActiveBranches(ctx);
    std::int64_t list = 0;
    if (head.name() == "KTG_LISTA_EDYTUJ")
    {
        list = head.attrInt("ID_KTG_LISTA");
        if (list == 0 || list != stored)
            throw EngineError(stored == 0 ? kMsgNoList : kMsgKind);
    }
    else if (head.name() == "KTG_LISTA_NOWA")
    {
        if (head.attrInt("TYP") != kActiveMainBranches || head.attrInt("ID_ELEMENT") != 0)
            throw EngineError(kMsgKind);
        if (stored != 0)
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

    if (list == 0)
    {
        Query insert(ctx, "INSERT INTO KTG_LISTA (ID_ELEMENT, TYP) VALUES (0, ?)");
        insert.bind(1, kActiveMainBranches);
        insert.exec();
        list = ctx.db().lastInsertId();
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
    {"KTG_LISTA", "ZAPIS", &KtgListaZapis, kWrite | RightOf(kRightActiveMainBranches)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
