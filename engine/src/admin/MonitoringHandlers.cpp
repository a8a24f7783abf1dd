// Monitored server tasks: the states list, the definitions and their
// recipients (MONITORING), and the change of a task's status (MON_STAN).
#include "core/HandlerSupport.h"
#include "core/RightNumbers.h"
#include "messaging/MailAccountAccess.h"

#include <algorithm>
#include <cctype>

namespace szk::engine
{

namespace
{

// Lists and edits the definitions of monitored tasks, links operators to them as recipients, and
// moves a task between statuses. The read handlers turn one query straight into a table or record.
// Zapis checks the definition before it writes anything, then stores the task and after it the
// recipient links, which need the task's id. An edit there leaves the status alone; for an
// existing task it is MonStan that changes it, after comparing the stored status with the wanted
// one.
enum TaskStatus : std::int64_t
{
    kTaskActive = 1,
    kTaskDeleted = 2,
    kTaskOff = 3,
    kTaskAlarm = 4,
};

// Operators who receive a task's messages: links of this kind.
constexpr std::int64_t kRecipientLink = 11;
// The one AKC value that MonStan accepts.
constexpr std::int64_t kStatusChange = 14;

Answer StanZadan(Context& ctx, const Request&)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    // There is no status filter, so tasks with kTaskDeleted are listed too, and MonStan can switch
    // those on again. The id in the ordering keeps tasks with the same symbol in a steady order.
    Query q(ctx, "SELECT ID_MONITORING, SYMBOL, NAZWA_ZADANIA, STATUS, CZAS_ROZPOCZECIA, CZAS_ZAKONCZENIA, "
                 "CZAS_OSTATNIEJ_OPERACJI FROM MONITORING ORDER BY SYMBOL, ID_MONITORING");
    return TableFromQuery(q);
}

Answer Lista(Context& ctx, const Request&)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    Query q(ctx, "SELECT ID_MONITORING, SYMBOL, NAZWA_ZADANIA, STATUS FROM MONITORING ORDER BY SYMBOL, "
                 "ID_MONITORING");
    return TableFromQuery(q);
}

Answer Dane(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    // ZMIANA_NR goes out with the editable fields because it is the counter an edit names when it
    // is saved.
    Query q(ctx, "SELECT SYMBOL, NAZWA_ZADANIA, CZAS_SPRAWDZENIA, MAX_CZAS_BEZCZYNNOSCI, ID_MAIL_KONTO, "
                 "ZMIANA_NR FROM MONITORING WHERE ID_MONITORING = ?");
    q.bind(1, req.attrInt("ID_MONITORING"));
    return RecordFromQuery(q, "MONITORING");
}

Answer StanZadanie(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    Query q(ctx, "SELECT SYMBOL, NAZWA_ZADANIA, MAX_CZAS_BEZCZYNNOSCI, CZAS_SPRAWDZENIA, STATUS, "
                 "CZAS_ROZPOCZECIA, CZAS_ZAKONCZENIA, CZAS_OSTATNIEJ_OPERACJI, CZAS_OSTATNIEGO_SPRAWDZENIA, "
                 "OPERACJE_1, OPERACJE_2, ALARM FROM MONITORING WHERE ID_MONITORING = ?");
    q.bind(1, req.attrInt("ID_MONITORING"));
    return RecordFromQuery(q, "MONITORING");
}

// "hh:nn" of a day, or empty.
bool TimeOfDay(std::string_view t)
{
    if (t.empty())
        return true;
    // The length is tested first, which keeps the fixed positions read below inside the text.
    // "09:05" passes, "9:05" does not.
    if (t.size() != 5 || t[2] != ':')
        return false;
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    // All four positions are known to be digits here: "23:59" gives 23 and 59 and passes, "24:00"
    // gives 24 and fails.
    return (t[0] - '0') * 10 + (t[1] - '0') < 24 && (t[3] - '0') * 10 + (t[4] - '0') < 60;
}

// A task's fields after checking. DefinitionOf either fills all of them or throws, so Zapis can
// bind them without further tests.
struct Definition
{
    std::string symbol, name, checkTime;
    std::int64_t idle = 0, mailAccount = 0;
};

Definition DefinitionOf(const Request& task)
{
    Definition d;
    d.symbol = task.attr("SYMBOL");
    d.name = task.attr("NAZWA_ZADANIA");
    d.checkTime = task.attr("CZAS_SPRAWDZENIA");
    if (d.symbol.empty())
        throw EngineError("Podaj symbol zadania");
    if (d.name.empty())
        throw EngineError("Podaj nazwę zadania");
    // The sizes are in bytes, so letters outside ASCII weigh more: eleven two-byte letters make 22
    // and exceed the symbol's 20.
    if (d.symbol.size() > 20 || d.name.size() > 255)
        throw EngineError("Symbol lub nazwa zadania są zbyt długie");
    if (!TimeOfDay(d.checkTime))
        throw EngineError("Niepoprawny czas dla sprawdzenia zakończenia: " + d.checkTime);
    // A missing attribute counts as 0. For the account that means none, and Zapis then skips the
    // sending check.
    const std::string idle = task.attr("MAX_CZAS_BEZCZYNNOSCI", "0");
    const std::string account = task.attr("ID_MAIL_KONTO", "0");
    if (!ParseStrictInteger(idle, d.idle) || d.idle < 0)
        throw EngineError("Niepoprawny maksymalny czas bezczynności: " + idle);
    if (!ParseStrictInteger(account, d.mailAccount) || d.mailAccount < 0)
        throw EngineError("Niepoprawne konto poczty: " + account);
    return d;
}

// An UPDATE or DELETE that matches no row succeeds silently, so this turns an unknown id into an
// error. Without it an edit could go on to store recipients for a task that does not exist.
void RequireTask(Context& ctx, std::int64_t id)
{
    Query q(ctx, "SELECT 1 FROM MONITORING WHERE ID_MONITORING = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
}

// The recipients given replace the task's; each must be an operator.
void StoreRecipients(Context& ctx, std::int64_t task, const Request& list)
{
    // The old links go first, so the list is replaced rather than extended, and a list without
    // operators leaves the task with no recipients.
    Query drop(ctx, "DELETE FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ?");
    drop.bind(1, kRecipientLink).bind(2, task).exec();
    std::vector<std::int64_t> seen;
    for (const Request& op : list.children("OPERATOR"))
    {
        std::int64_t id = 0;
        if (!ParseStrictInteger(op.attr("ID"), id) || id <= 0)
            throw EngineError("Niepoprawny identyfikator operatora: " + op.attr("ID"));
        // A repeated operator is skipped, not refused: 5, 7, 5 stores links to 5 and 7.
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        Query known(ctx, "SELECT 1 FROM OPERATOR WHERE ID_OPERATOR = ?");
        known.bind(1, id);
        if (!known.step())
            throw EngineError("Nie ma operatora " + std::to_string(id));
        // The task is ID_ELEMENT1 and the operator ID_ELEMENT2. Both deletes of recipient links
        // look for the task in ID_ELEMENT1, so the order must not change.
        Query add(ctx, "INSERT INTO POLACZENIE (TYP, ID_ELEMENT1, ID_ELEMENT2, STATUS) VALUES (?, ?, ?, 1)");
        add.bind(1, kRecipientLink).bind(2, task).bind(3, id).exec();
    }
}

// ZAPIS: ZADANIE AKCJA="DODAJ"|"EDYTUJ"|"USUN", then MAIL_OPERATOR for the
// task added or edited.
Answer Zapis(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    const Request task = req.child("ZADANIE");
    if (!task.valid())
        throw EngineError("Brak zadania do zapisu");
    const std::string action = task.action();
    // Used by USUN and EDYTUJ; DODAJ replaces it with the id of the new row.
    std::int64_t id = task.attrInt("ID_MONITORING");
    // Removal needs only the id, so it is handled before the definition is checked. It deletes the
    // row and its recipient links for good, unlike the status kTaskDeleted, which keeps the row.
    if (action == "USUN")
    {
        RequireTask(ctx, id);
        Query(ctx, "DELETE FROM POLACZENIE WHERE TYP = ? AND ID_ELEMENT1 = ?")
            .bind(1, kRecipientLink)
            .bind(2, id)
            .exec();
        Query(ctx, "DELETE FROM MONITORING WHERE ID_MONITORING = ?").bind(1, id).exec();
        return Answer::Ok();
    }
    // Checked before the action's name is, so an unknown action with a faulty definition reports
    // the definition first.
    const Definition d = DefinitionOf(task);
    // The messages leave through an account the saver may send through:
    // the school's or his own, never another operator's.
    if (d.mailAccount != 0)
        RequireSendingAccount(ctx, d.mailAccount);
    if (action == "DODAJ")
    {
        Query add(ctx,
                  "INSERT INTO MONITORING (SYMBOL, NAZWA_ZADANIA, MAX_CZAS_BEZCZYNNOSCI, CZAS_SPRAWDZENIA, "
                  "ID_MAIL_KONTO, STATUS) VALUES (?, ?, ?, ?, ?, ?)");
        add.bind(1, d.symbol).bind(2, d.name).bind(3, d.idle).bind(4, d.checkTime).bind(5, d.mailAccount);
        add.bind(6, std::int64_t(kTaskActive)).exec();
        // Must be read right after the task's insert, because StoreRecipients inserts rows of its
        // own.
        id = ctx.db().lastInsertId();
    }
    else if (action == "EDYTUJ")
    {
        RequireTask(ctx, id);
        // The counter the edit names was compared before the write.
        Query edit(ctx, "UPDATE MONITORING SET SYMBOL = ?, NAZWA_ZADANIA = ?, MAX_CZAS_BEZCZYNNOSCI = ?, "
                        "CZAS_SPRAWDZENIA = ?, ID_MAIL_KONTO = ?, ZMIANA_NR = ZMIANA_NR + 1 WHERE "
                        "ID_MONITORING = ?");
        edit.bind(1, d.symbol).bind(2, d.name).bind(3, d.idle).bind(4, d.checkTime).bind(5, d.mailAccount);
        edit.bind(6, id).exec();
    }
    else
        throw EngineError("Nieznana akcja zadania: " + action);
    // Without this element the stored recipients stay as they are; an element with no operators in
    // it clears them.
    const Request recipients = req.child("MAIL_OPERATOR");
    if (recipients.valid())
        StoreRecipients(ctx, id, recipients);
    return Answer::Id(id);
}

// A task's status changes only as its status dialog offers: an active task
// is switched off, a switched-off or deleted one on again, an alarm is
// confirmed. Any other change, an unknown status's included, is refused.
Answer MonStan(Context& ctx, const Request& req)
{
    RequireOperatorRight(ctx, kRightTaskMonitoring);
    if (req.attrInt("AKC") != kStatusChange)
        throw EngineError("Nieznana operacja: " + req.attr("AKC"));
    const std::int64_t id = req.attrInt("ID");
    const std::int64_t target = req.attrInt("STATUS");
    Query q(ctx, "SELECT STATUS FROM MONITORING WHERE ID_MONITORING = ?");
    q.bind(1, id);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    // The decision rests on the stored status, not on one the request claims.
    const std::int64_t current = q.integer(0);
    // 1 to 3 passes, and so do 2, 3 or 4 to 1. Repeating the current status, such as 3 to 3, is
    // refused, and 2 or 4 is never accepted as a target.
    const bool allowed =
        (current == kTaskActive && target == kTaskOff) ||
        ((current == kTaskDeleted || current == kTaskOff || current == kTaskAlarm) && target == kTaskActive);
    if (!allowed)
        throw EngineError("Niedozwolona zmiana statusu zadania");
    // ZMIANA_NR is not raised here, so a status change does not outdate the counter held by an
    // open edit of the definition.
    Query set(ctx, "UPDATE MONITORING SET STATUS = ? WHERE ID_MONITORING = ?");
    set.bind(1, target).bind(2, id).exec();
    return Answer::Ok();
}

// Only ZAPIS is Counted on MONITORING, matching the edit, which is what raises ZMIANA_NR.
const Handler kHandlers[] = {
    {"MONITORING", "STAN_ZADAN", &StanZadan, kRead | RightOf(kRightTaskMonitoring)},
    {"MONITORING", "LISTA", &Lista, kRead | RightOf(kRightTaskMonitoring)},
    {"MONITORING", "DANE", &Dane, kRead | RightOf(kRightTaskMonitoring)},
    {"MONITORING", "STAN_ZADANIE", &StanZadanie, kRead | RightOf(kRightTaskMonitoring)},
    {"MONITORING", "ZAPIS", &Zapis, kWrite | Counted(RightOf(kRightTaskMonitoring), "MONITORING")},
    {"MON_STAN", nullptr, &MonStan, kWrite | RightOf(kRightTaskMonitoring)},
};

const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
