// Employers: their trades and served directions saved in their company
// transaction, and the deletion of a company client (KLIENT_USUN), refused
// for a company that practical-training items still name.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "training/Employers.h"
#include "training/PracticalTrainingRules.h"

#include <set>

namespace szk::engine
{
namespace
{
// Guards the writing and deletion of clients by the operator's rights, and replaces an employer's
// trade and direction lists. Both save functions take the same path: OwnListOf finds or creates
// the head row, Entries reads the wanted ids, then the stored items are deleted and the new ones
// inserted one by one. A refusal is thrown as an EngineError, in some cases after rows were
// already written, so a save has to run in a transaction that is rolled back on a throw. Deletion
// enters through the handler table and leaves through ctx.generic.
constexpr std::int64_t kTradeListKind = 1;
constexpr std::int64_t kDirectionListKind = 5;
constexpr std::size_t kMaxEntries = 2000;

constexpr const char* kMsgForeignList = "Lista nie należy do tego pracodawcy";
constexpr const char* kMsgSecondList =
    "Pracodawca ma już zapisaną listę tego rodzaju: odczytaj dane ponownie";
constexpr const char* kMsgStillNamed =
    "Firmy nie można usunąć: jest pracodawcą w zapisanych zajęciach praktycznych uczniów";

// An administrator passes without a lookup, and so does everyone while rights control is off.
// Otherwise one held right is enough, and an empty list of rights refuses.
bool HoldsAny(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (IsAdministrator(ctx.session()) || !RightsControlOn(ctx))
        return true;
    for (std::int64_t r : rights)
        if (OperatorHasRight(ctx, ctx.session().operatorId, r))
            return true;
    return false;
}

// The list the head names: the employer's own by id, or a new one when the
// employer has none of the kind. Its items are then replaced.
std::int64_t OwnListOf(Context& ctx, const Request& list, const std::string& table, const char* owner,
                       std::int64_t client, std::int64_t kind)
{
    // The client's id must be known by now: with 0 a new head would be stored under no client, so
    // a new company has to be inserted before its lists are saved.
    if (list.action() != "ZAPIS" || client == 0)
        throw EngineError("Niedozwolone polecenie w transakcji");
    std::int64_t id = 0;
    // The first head element found decides and ends the loop. Other children, such as the entries,
    // are passed over here and read by Entries.
    for (const Request& c : list.children())
    {
        const std::string name = CanonicalName(c.name());
        if (name == table + "_EDYTUJ")
        {
            id = c.attrInt("ID_" + table);
            // The id comes from the request, so it counts only together with owner and kind:
            // another client's list, or this client's list of another TYP, gives no row and is
            // refused. Table and column names are literals of the two callers; the values are
            // bound.
            Query q(ctx, "SELECT 1 FROM " + table + " WHERE ID_" + table + " = ? AND " + owner +
                             " = ? AND TYP = ?");
            q.bind(1, id).bind(2, client).bind(3, kind);
            if (!q.step())
                throw EngineError(kMsgForeignList);
            return id;
        }
        if (name == table + "_NOWA")
        {
            if (c.attrInt("TYP") != kind)
                throw EngineError("Niepoprawny typ listy");
            // Keeps one list per employer and kind. Once a head is stored, later saves must name
            // it through the _EDYTUJ element.
            Query stored(ctx, "SELECT 1 FROM " + table + " WHERE " + owner + " = ? AND TYP = ?");
            stored.bind(1, client).bind(2, kind);
            if (stored.step())
                throw EngineError(kMsgSecondList);
            Query add(ctx, "INSERT INTO " + table + " (" + owner + ", TYP) VALUES (?, ?)");
            add.bind(1, client).bind(2, kind).exec();
            // Read right after the INSERT, before another insert can replace the last id.
            return ctx.db().lastInsertId();
        }
    }
    throw EngineError("Brak określenia listy");
}

// The ids of the entries, each once.
std::vector<std::int64_t> Entries(const Request& list, const char* element, const char* duplicate)
{
    std::vector<std::int64_t> ids;
    std::set<std::int64_t> seen;
    for (const Request& c : list.children(element))
    {
        const std::int64_t id = c.attrInt("ID");
        if (id <= 0)
            throw EngineError("Niepoprawny identyfikator pozycji listy");
        // insert() reports false for an id already in the set, so the entries 4, 7, 4 are refused
        // at the third.
        if (!seen.insert(id).second)
            throw EngineError(duplicate);
        // Tested before the id is added: 2000 entries pass and the next one throws.
        if (ids.size() >= kMaxEntries)
            throw EngineError("Zbyt wiele pozycji listy");
        ids.push_back(id);
    }
    return ids;
}

// KLIENT_USUN ID_KLIENT: a company with the right of its list; any other
// client as before, by the windows that delete clients.
Answer KlientUsun(Context& ctx, const Request& req)
{
    const std::int64_t id = req.attrInt("ID_KLIENT");
    // The type and subtype come from the stored row, not from the request, because they decide
    // which right is needed.
    Query q(ctx, "SELECT TYP, PODTYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    if (q.integer(0) == kCompanyClientType)
    {
        RequireCompanySubtypeRight(ctx, q.integer(1));
        // One item naming the company is enough to keep it, so this has to be asked before the
        // request is passed on.
        Query named(ctx, "SELECT 1 FROM PRAKTYKA WHERE ID_PRACODAWCA = ?");
        named.bind(1, id);
        if (named.step())
            throw EngineError(kMsgStillNamed);
    }
    else if (!HoldsAny(ctx, {kRightContractorList, kRightSchoolUnits, kRightAccommodationPlaceList}))
        throw EngineError(kMsgNoRight);
    // Reached once the checks have passed; the function runs no DELETE itself and returns the
    // answer of the generic path.
    return ctx.generic(req);
}

// Both forms of the command lead to the same function, so neither goes round its checks. The rule
// lists the rights of several kinds of client together, so passing it does not yet permit the
// deletion of a given client.
const Handler kHandlers[] = {
    // The right of the client's kind is checked by the handler.
    {"KLIENT_USUN", nullptr, &KlientUsun,
     kWrite | RightOf(kRightEmployers, kRightEmployerTreeNew, kRightEmployerTreeEdit, kRightContractorList,
                      kRightSchoolUnits, kRightAccommodationPlaceList)},
    {"KLIENT", "USUN", &KlientUsun,
     kWrite | RightOf(kRightEmployers, kRightEmployerTreeNew, kRightEmployerTreeEdit, kRightContractorList,
                      kRightSchoolUnits, kRightAccommodationPlaceList)},
};

// Stands below kHandlers because objects of one source file are initialised in the order of their
// definition.
const Registrar kRegistrar(kHandlers);
} // namespace

void RequireCompanySubtypeRight(Context& ctx, std::int64_t subtype)
{
    // A subtype other than 1, even an unknown one, falls to the contractors' right, so there is no
    // value that skips the check.
    const bool held = subtype == kEmployerSubtype
                          ? HoldsAny(ctx, {kRightEmployers, kRightEmployerNew, kRightEmployerTreeNew,
                                           kRightEmployerTreeEdit})
                          : HoldsAny(ctx, {kRightContractors});
    if (!held)
        throw EngineError(kMsgNoRight);
}

std::int64_t CompanyTransactionSubtype(Context& ctx, const Request& transaction)
{
    for (const Request& child : transaction.children())
    {
        const std::string name = CanonicalName(child.name());
        if (name == "KLIENT_NOWY")
            return child.attrInt("PODTYP");
        if (name == "KLIENT_EDYTUJ")
        {
            // For a stored client the subtype is taken from its row, and a PODTYP in the element
            // is not looked at. The condition on TYP makes the id of a client that is no company
            // end in kMsgNotFound.
            Query q(ctx, "SELECT PODTYP FROM KLIENT WHERE ID_KLIENT = ? AND TYP = ?");
            q.bind(1, child.attrInt("ID_KLIENT")).bind(2, kCompanyClientType);
            if (!q.step())
                throw EngineError(kMsgNotFound);
            return q.integer(0);
        }
    }
    throw EngineError("Brak klienta w transakcji firmy");
}

void SaveEmployerTrades(Context& ctx, const Request& list, std::int64_t client)
{
    // Ownership is settled, and bad or repeated ids are refused, before the DELETE below. With no
    // PARAMETR elements the head stays and its list becomes empty.
    const std::int64_t id = OwnListOf(ctx, list, "PARAM_LISTA", "ID_KLIENT", client, kTradeListKind);
    const std::vector<std::int64_t> trades = Entries(list, "PARAMETR", "Wybrany zawód jest już na liście");
    Query clear(ctx, "DELETE FROM PARAM_LISTA_POZ WHERE ID_PARAM_LISTA = ?");
    clear.bind(1, id).exec();
    for (std::int64_t trade : trades)
    {
        // The condition on GRUPA keeps out a parameter of another group. A throw here comes after
        // the old items were deleted, so they return only with a rollback.
        Query known(ctx, "SELECT 1 FROM PARAMETR WHERE ID_PARAMETR = ? AND GRUPA IN ('OHP_ZAW', 'ZAWOD')");
        known.bind(1, trade);
        if (!known.step())
            throw EngineError("Nie znaleziono zawodu");
        Query add(ctx, "INSERT INTO PARAM_LISTA_POZ (ID_PARAM_LISTA, ID_PARAMETR) VALUES (?, ?)");
        add.bind(1, id).bind(2, trade).exec();
    }
    // The items lie in another table, so the head's counter is raised explicitly: a list read at 3
    // stands at 4 after the save.
    Query moved(ctx, "UPDATE PARAM_LISTA SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_PARAM_LISTA = ?");
    moved.bind(1, id).exec();
}

void SaveEmployerDirections(Context& ctx, const Request& list, std::int64_t client)
{
    // Here the client's id is matched in ID_ELEMENT, together with TYP 5. The steps then follow
    // the same order as for the trades.
    const std::int64_t id = OwnListOf(ctx, list, "KTG_LISTA", "ID_ELEMENT", client, kDirectionListKind);
    const std::vector<std::int64_t> directions =
        Entries(list, "KATEGORIA", "Wybrany kierunek/grupa jest już na liście");
    Query clear(ctx, "DELETE FROM KTG_LISTA_POZ WHERE ID_KTG_LISTA = ?");
    clear.bind(1, id).exec();
    for (std::int64_t direction : directions)
    {
        // An id from another PRZESTRZEN finds no row, and the first such id stops the whole save.
        Query check(ctx, "SELECT 1 FROM KATEGORIA WHERE ID_KATEGORIA = ? AND PRZESTRZEN = 'GRUPA'");
        check.bind(1, direction);
        if (!check.step())
            throw EngineError("Nie znaleziono kierunku");
        Query add(ctx, "INSERT INTO KTG_LISTA_POZ (ID_KTG_LISTA, ID_KATEGORIA) VALUES (?, ?)");
        add.bind(1, id).bind(2, direction).exec();
    }
}
} // namespace szk::engine
