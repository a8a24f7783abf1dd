// The chart of accounts (KONTO): lists and records for the windows that
// choose an account, changes for an administrator only. An account number is 1 to 20 digits, unique; a
// number that account states (STAN.KONTO) name is never changed or purged.
// Every spelling of a KONTO write comes here, none reaches the generic layer.
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"

namespace szk::engine
{

namespace
{

constexpr const char* kMsgAdministratorOnly = "Tylko Administrator może wykonać taką operację";
constexpr const char* kMsgNoAccount = "Nie znaleziono konta o podanym identyfikatorze";
constexpr const char* kMsgAccountNumber = "Numer konta składa się z 1 do 20 cyfr";
constexpr const char* kMsgAccountDescription = "Podaj opis konta";
constexpr const char* kMsgAccountTaken = "Konto o podanym numerze już istnieje";
constexpr const char* kMsgAccountKind = "Nieznany typ konta";
constexpr const char* kMsgStatesExist = "Istnieją stany księgowe przypisane do konta";
constexpr const char* kMsgStatesKeepNumber =
    "Istnieją stany księgowe przypisane do konta: numeru konta nie można zmienić";

// Shared by the list and the single record, so a column added here appears in both answers.
constexpr const char* kAccountColumns =
    "ID_KONTO, KONTO, OPIS, TYP, SYNTETYCZNE, ID_SZABLON_WPLATA, ID_SZABLON_WYPLATA, STATUS";

namespace SZK_LOCAL
{
// Each function that changes the chart calls this before it reads the request's values, on top of
// the right its table row asks for.
void RequireAdministrator(Context& ctx)
{
    if (!IsAdministrator(ctx.session()))
        throw EngineError(kMsgAdministratorOnly);
}

// The stored number of an account; throws when there is none.
std::string AccountNumber(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT KONTO FROM KONTO WHERE ID_KONTO = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNoAccount);
    return q.text(0);
}

// States hold the account's number and not its id, so a changed or deleted number would leave them
// pointing at nothing.
bool StatesExist(Context& ctx, const std::string& number)
{
    Query q(ctx, "SELECT 1 FROM STAN WHERE KONTO = ?");
    q.bind(1, number);
    return q.step();
}

// The digits typed into the number's mask: blanks around them dropped.
std::string CheckedNumber(const Request& req)
{
    std::string number = req.attr("KONTO");
    // "  100 " becomes "100", while "1 00" keeps its inner blank and is refused. A text of blanks
    // only must become empty here, since substr would throw on the missing position; the test
    // below then refuses it.
    const auto first = number.find_first_not_of(' ');
    const auto last = number.find_last_not_of(' ');
    number = first == std::string::npos ? std::string() : number.substr(first, last - first + 1);
    if (number.empty() || number.size() > 20 || number.find_first_not_of("0123456789") != std::string::npos)
        throw EngineError(kMsgAccountNumber);
    return number;
}

// A missing or empty value means 0. Anything but "0" and "1" is refused with the attribute's name
// in the message.
std::int64_t Flag(const Request& req, std::string_view name)
{
    const std::string text = req.attr(name, "0");
    if (text == "1")
        return 1;
    if (text == "0" || text.empty())
        return 0;
    throw EngineError("Niepoprawna wartość " + std::string(name));
}

// 0, also taken for a missing or empty value, means the account has no scheme. A negative or
// non-numeric id is refused.
std::int64_t SchemeId(const Request& req, std::string_view name)
{
    std::int64_t id = 0;
    const std::string text = req.attr(name, "0");
    if (!text.empty() && (!ParseStrictInteger(text, id) || id < 0))
        throw EngineError("Niepoprawna wartość " + std::string(name));
    return id;
}

// The checked values of one account, read in full before a new account or an edit touches the
// table. The kind is 0 or 1, synthetic is a 0 or 1 flag, and payIn and payOut are scheme ids.
struct AccountValues
{
    std::string number, description;
    std::int64_t kind = 0, synthetic = 0, payIn = 0, payOut = 0;
};

// Shared by KontoNowe and KontoEdytuj, so both keep the same rules. The first failing value
// decides the message, in the order number, description, kind, flag, schemes.
AccountValues ReadValues(const Request& req)
{
    AccountValues v;
    v.number = CheckedNumber(req);
    v.description = req.attr("OPIS");
    if (v.description.empty())
        throw EngineError(kMsgAccountDescription);
    RequireTextFits("KONTO", "OPIS", v.description);
    std::int64_t kind = 0;
    const std::string kindText = req.attr("TYP", "0");
    // An empty TYP keeps the 0 set above; "2" or "-1" is refused.
    if (!kindText.empty() && (!ParseStrictInteger(kindText, kind) || kind < 0 || kind > 1))
        throw EngineError(kMsgAccountKind);
    v.kind = kind;
    v.synthetic = Flag(req, "SYNTETYCZNE");
    v.payIn = SchemeId(req, "ID_SZABLON_WPLATA");
    v.payOut = SchemeId(req, "ID_SZABLON_WYPLATA");
    return v;
}

// self is the account being edited, which may keep its own number; a new account passes 0.
void RequireFreeNumber(Context& ctx, const std::string& number, std::int64_t self)
{
    Query q(ctx, "SELECT 1 FROM KONTO WHERE KONTO = ? AND ID_KONTO <> ?");
    q.bind(1, number).bind(2, self);
    if (q.step())
        throw EngineError(kMsgAccountTaken);
}
} // namespace SZK_LOCAL

// KONTO_LISTA [TYP] [STATUS]: by number; TYP "-1", STATUS "-1" or "0" (or
// missing) takes any.
Answer KontoLista(Context& ctx, const Request& req)
{
    // The condition that is true for each row lets either filter be added with a plain AND.
    std::string sql = std::string("SELECT ") + kAccountColumns + " FROM KONTO WHERE 1 = 1";
    const std::int64_t kind = req.has("TYP") ? req.attrInt("TYP", -1) : -1;
    const std::int64_t status = req.has("STATUS") ? req.attrInt("STATUS", -1) : -1;
    // Kind 0 is a real kind, so it filters, whereas a STATUS of 0 means no filter.
    if (kind >= 0)
        sql += " AND TYP = ?";
    if (status > 0)
        sql += " AND STATUS = ?";
    Query q(ctx, sql + " ORDER BY KONTO, ID_KONTO");
    // Counts the placeholders actually added: with both filters STATUS is the second, alone it is
    // the first. The binding order must follow the order in which the conditions were appended.
    int i = 1;
    if (kind >= 0)
        q.bind(i++, kind);
    if (status > 0)
        q.bind(i++, status);
    return TableFromQuery(q);
}

// KONTO_DANE ID_KONTO | KONTO, with the change counter.
Answer KontoDane(Context& ctx, const Request& req)
{
    // When a request carries both attributes, ID_KONTO wins and KONTO is not used.
    const bool byId = req.has("ID_KONTO");
    Query q(ctx, std::string("SELECT ") + kAccountColumns + ", ZMIANA_NR FROM KONTO WHERE " +
                     (byId ? "ID_KONTO = ?" : "KONTO = ?"));
    if (byId)
        q.bind(1, req.attrInt("ID_KONTO"));
    else
        q.bind(1, req.attr("KONTO"));
    if (!q.step())
        throw EngineError(kMsgNoAccount);
    return Answer::Record(q, "REKORD");
}

// KONTO_NOWE TYP ID_SZABLON_WPLATA ID_SZABLON_WYPLATA KONTO OPIS SYNTETYCZNE.
Answer KontoNowe(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const SZK_LOCAL::AccountValues v = SZK_LOCAL::ReadValues(req);
    // Comes after the values are checked, so the comparison uses the trimmed number that will be
    // stored.
    SZK_LOCAL::RequireFreeNumber(ctx, v.number, 0);
    Query q(ctx, "INSERT INTO KONTO (KONTO, OPIS, TYP, SYNTETYCZNE, ID_SZABLON_WPLATA, ID_SZABLON_WYPLATA, "
                 "STATUS) VALUES (?, ?, ?, ?, ?, ?, 1)");
    q.bind(1, v.number).bind(2, v.description).bind(3, v.kind).bind(4, v.synthetic).bind(5, v.payIn);
    q.bind(6, v.payOut).exec();
    // Read straight after the insert, before another insert could replace it.
    const std::int64_t id = ctx.db().lastInsertId();
    ctx.rememberId("ID_KONTO", id);
    return Answer::Id(id);
}

// KONTO_EDYTUJ ID_KONTO ZMIANA_NR with the values of KONTO_NOWE; the status
// stays.
Answer KontoEdytuj(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t id = req.attrInt("ID_KONTO");
    // Refuses an unknown account at once and keeps the old number for the comparison below.
    const std::string stored = SZK_LOCAL::AccountNumber(ctx, id);
    const SZK_LOCAL::AccountValues v = SZK_LOCAL::ReadValues(req);
    SZK_LOCAL::RequireFreeNumber(ctx, v.number, id);
    // The states are looked up under the old number. Account 201 with states cannot become 202,
    // but its description or schemes can change as long as 201 is sent again.
    if (v.number != stored && SZK_LOCAL::StatesExist(ctx, stored))
        throw EngineError(kMsgStatesKeepNumber);
    Query q(ctx, "UPDATE KONTO SET KONTO = ?, OPIS = ?, TYP = ?, SYNTETYCZNE = ?, ID_SZABLON_WPLATA = ?, "
                 "ID_SZABLON_WYPLATA = ? WHERE ID_KONTO = ?");
    q.bind(1, v.number).bind(2, v.description).bind(3, v.kind).bind(4, v.synthetic).bind(5, v.payIn);
    q.bind(6, v.payOut).bind(7, id).exec();
    ctx.rememberId("ID_KONTO", id);
    return Answer::Ok();
}

// KONTO_SKASUJ ID_KONTO: purges an account no state names.
Answer KontoSkasuj(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t id = req.attrInt("ID_KONTO");
    // The number is read first, so an unknown id gives the message for a missing account and never
    // reaches the delete.
    if (SZK_LOCAL::StatesExist(ctx, SZK_LOCAL::AccountNumber(ctx, id)))
        throw EngineError(kMsgStatesExist);
    Query q(ctx, "DELETE FROM KONTO WHERE ID_KONTO = ?");
    q.bind(1, id).exec();
    return Answer::Ok();
}

// KONTO_USUN ID_KONTO: the account becomes inactive (2).
Answer KontoUsun(Context& ctx, const Request& req)
{
    SZK_LOCAL::RequireAdministrator(ctx);
    const std::int64_t id = req.attrInt("ID_KONTO");
    // The number is not needed; the call is made because it throws for an unknown id, where the
    // update would change no row and still answer Ok. States do not prevent this change, as the
    // row and its number remain for them.
    SZK_LOCAL::AccountNumber(ctx, id);
    Query q(ctx, "UPDATE KONTO SET STATUS = 2 WHERE ID_KONTO = ?");
    q.bind(1, id).exec();
    return Answer::Ok();
}

// KONTO_ZAPISZ: an edit with ID_KONTO, else a new account.
Answer KontoZapisz(Context& ctx, const Request& req)
{
    // The answer follows the branch: a new account returns its id, an edit only Ok.
    return req.attrInt("ID_KONTO") != 0 ? KontoEdytuj(ctx, req) : KontoNowe(ctx, req);
}

// KONTO TYP_AKCJI=...: the same commands under the family's action.
Answer KontoAkcja(Context& ctx, const Request& req)
{
    // The table's row with a null action points here too, so an action other than these two ends
    // in the refusal, even for an administrator.
    const std::string action = req.action();
    if (action == "LISTA")
        return KontoLista(ctx, req);
    if (action == "DANE")
        return KontoDane(ctx, req);
    throw EngineError(kMsgAdministratorOnly);
}

// An edit naming its account by ID_KONTO carries the account's counter.
constexpr AccessRule kAccountEdit = Counted(RightOf(kRightChartOfAccounts), "KONTO");

// The chart is read by its own window, the schedules' windows (new and
// edited account states, schedules of a group or of every learner) and the
// arrears reports.
constexpr AccessRule kAccountRead =
    RightOf(kRightChartOfAccounts, kRightAccountStateNew, kRightAccountStateEdit, kRightAccountStateNewTwin,
            kRightAccountStateEditTwin, kRightScheduleForAllLearners, kRightsGroupScheduleAssign[0],
            kRightsGroupScheduleAssign[1], kRightsGroupScheduleAssign[2], kRightsGroupScheduleAssign[3],
            kRightSchoolArrears, kRightsGroupArrears[0], kRightsGroupArrears[1], kRightsGroupArrears[2],
            kRightsGroupArrears[3], kRightsGroupWithoutAccount[0], kRightsGroupWithoutAccount[1],
            kRightsGroupWithoutAccount[2], kRightsGroupWithoutAccount[3], kRightsGroupBalanceCarry[0],
            kRightsGroupBalanceCarry[1], kRightsGroupBalanceCarry[2], kRightsGroupBalanceCarry[3]);

// The spellings of one command share a function, and rows of the same command should keep the same
// access. Reading is open to the wider kAccountRead. The rows that can edit use kAccountEdit,
// including ZAPISZ, which may turn out to be a new account. A new spelling needs a row both as a
// full command name and as an action of KONTO.
const Handler kChartHandlers[] = {
    {"KONTO_LISTA", nullptr, &KontoLista, kRead | kAccountRead},
    {"KONTO_DANE", nullptr, &KontoDane, kRead | kAccountRead},
    {"KONTO_NOWE", nullptr, &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO_NOWY", nullptr, &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO_NOWA", nullptr, &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO_EDYTUJ", nullptr, &KontoEdytuj, kWrite | kAccountEdit},
    {"KONTO_ZAPISZ", nullptr, &KontoZapisz, kWrite | kAccountEdit},
    {"KONTO_SKASUJ", nullptr, &KontoSkasuj, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO_USUN", nullptr, &KontoUsun, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "LISTA", &KontoAkcja, kRead | kAccountRead},
    {"KONTO", "DANE", &KontoAkcja, kRead | kAccountRead},
    {"KONTO", "NOWY", &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "NOWA", &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "NOWE", &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "DODAJ", &KontoNowe, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "EDYTUJ", &KontoEdytuj, kWrite | kAccountEdit},
    {"KONTO", "ZAPISZ", &KontoZapisz, kWrite | kAccountEdit},
    {"KONTO", "SKASUJ", &KontoSkasuj, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", "USUN", &KontoUsun, kWrite | RightOf(kRightChartOfAccounts)},
    {"KONTO", nullptr, &KontoAkcja, kWrite | RightOf(kRightChartOfAccounts)},
};

// Registers the table while the program's static objects are set up. It stands after the table
// because objects in one source file are initialized in the order of their definitions.
const Registrar kChartRegistrar(kChartHandlers);

} // namespace

} // namespace szk::engine
