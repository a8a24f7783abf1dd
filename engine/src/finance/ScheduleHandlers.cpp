// Settlement accounts of learners and their instalment schedules: a
// learner's schedule saved whole (creating the account holder and the
// account state when asked), one schedule given to every learner of the
// school or of a group, the instalments and the account states read back.
// Amounts are whole grosze; dates are stored ISO.
#include "core/HandlerSupport.h"
#include "core/Money.h"
#include "core/RightNumbers.h"
#include "core/TextColumns.h"
#include "finance/PaymentBooking.h"
#include "people/ClientKindReads.h"
#include "school/WorkingSchoolYear.h"

#include <algorithm>
#include <span>
#include <vector>

namespace szk::engine
{

namespace
{

// Rows of this type are the ones a save replaces, and a request row without TYP is taken as one.
constexpr std::int64_t kInstalment = 1;     // TERMINARZ.TYP_TERMINARZA of a payment schedule
constexpr std::int64_t kSettlementKind = 1; // KONTO.TYP of the learners' settlement accounts
// Written to OPERACJA.TYP for each schedule saved, by the single and the bulk save alike.
constexpr const char* kScheduleOperation = "Terminarz";
constexpr std::size_t kMaxInstalments = 1000;

// Statuses of learners who are still learning: the bulk schedules reach them.
constexpr std::int64_t kLearningStatuses[] = {
    Code(LearnerStatus::Active),
    Code(LearnerStatus::Transitional),
    Code(LearnerStatus::Leave),
};

constexpr const char* kMsgNoOperationDate = "Brak daty operacji";
constexpr const char* kMsgBadOperationDate = "Niepoprawna data operacji";
constexpr const char* kMsgNoAccount = "Nie określono konta rozliczeniowego";
constexpr const char* kMsgNotSettlementAccount = "Konto nie jest aktywnym kontem rozliczeniowym";
constexpr const char* kMsgBadMarker = "Niepoprawne oznaczenie okresu konta rozliczeniowego";
constexpr const char* kMsgAssigned = "Wybrane konto rozliczeniowe jest już przypisane dla bieżącego okresu";
constexpr const char* kMsgNotLearner = "Operacja dotyczy tylko uczniów i słuchaczy";
constexpr const char* kMsgForeignState = "Konto rozliczeniowe nie należy do ucznia";
constexpr const char* kMsgOnlyAdministrator = "Tylko Administrator może wykonać taką operację";
constexpr const char* kMsgTooManyRows = "Zbyt wiele pozycji terminarza";

// One row of a schedule as requested. The day is ISO text, so comparing two days as strings puts
// them in calendar order, which the sort in ReplaceInstalments relies on.
struct Instalment
{
    std::string day; // ISO
    Grosze amount = 0;
};

std::string Trimmed(std::string_view text)
{
    const std::size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos)
        return {};
    const std::size_t to = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(from, to - from + 1));
}

// An empty text is refused too, so callers need no separate test for it.
bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "" (continuous), "2012" (annual) or "2012_1" / "2012_2" (semestral).
bool ValidMarker(std::string_view marker)
{
    // The marker is stored in STAN.UWAGA and later matched as text: the year's reports look for
    // the year alone, the year with _1 or _2, or an empty marker. A marker of another shape, such
    // as 2012_3, would be missed by them, so it is refused here.
    if (marker.empty())
        return true;
    if (marker.size() == 4)
        return AllDigits(marker);
    return marker.size() == 6 && AllDigits(marker.substr(0, 4)) && marker[4] == '_' &&
           (marker[5] == '1' || marker[5] == '2');
}

// True at once for an administrator, or for everyone when rights control is off; otherwise a
// single right of the list is enough.
bool HoldsAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    const Session& s = ctx.session();
    if (IsAdministrator(s) || !RightsControlOn(ctx))
        return true;
    return std::any_of(rights.begin(), rights.end(),
                       [&](std::int64_t r) { return OperatorHasRight(ctx, s.operatorId, r); });
}

void RequireAnyRight(Context& ctx, std::initializer_list<std::int64_t> rights)
{
    if (!HoldsAnyRight(ctx, rights))
        throw EngineError(kMsgNoRight);
}

// The instalments of the TERMINARZ_NOWY children, every one checked before
// anything is written.
std::vector<Instalment> RequestedInstalments(const Request& req)
{
    std::vector<Instalment> rows;
    for (const Request& r : req.children("TERMINARZ_NOWY"))
    {
        // Tested before the row is added, so a schedule of exactly 1000 rows passes and the 1001st
        // row refuses the whole request.
        if (rows.size() == kMaxInstalments)
            throw EngineError(kMsgTooManyRows);
        if (r.attrInt("TYP", kInstalment) != kInstalment)
            throw EngineError("Nieznany rodzaj pozycji terminarza");
        // Besides being a day DayToIso can read, the trimmed text must have exactly ten
        // characters, so a day written shorter or with something after it is refused.
        const std::string dayText = Trimmed(r.attr("DATA"));
        const std::optional<std::string> day = DayToIso(dayText);
        if (!day || dayText.size() != 10)
            throw EngineError("Niepoprawna data pozycji terminarza: " + dayText);
        const std::string amountText = r.attr("KWOTA");
        const std::optional<Grosze> amount = ParseMoney(amountText);
        if (!amount)
            throw EngineError("Niepoprawna kwota pozycji terminarza: " + amountText);
        // Zero is allowed here, unlike in a payment file's line, where an amount has to be above
        // zero.
        if (*amount < 0)
            throw EngineError("Kwota pozycji terminarza nie może być mniejsza od zera");
        rows.push_back({*day, *amount});
    }
    return rows;
}

struct OperationText
{
    std::string day; // ISO
    std::string description;
};

OperationText RequestedOperation(const Request& req)
{
    // A missing OPERACJA and one with a blank DATA both end as an empty text, and so in the same
    // message about the missing date.
    const Request op = req.child("OPERACJA");
    const std::string dayText = op.valid() ? Trimmed(op.attr("DATA")) : std::string();
    if (dayText.empty())
        throw EngineError(kMsgNoOperationDate);
    const std::optional<std::string> day = DayToIso(dayText);
    if (!day || dayText.size() != 10)
        throw EngineError(kMsgBadOperationDate);
    // The description is measured before the save writes anything, so one that is too long refuses
    // the request with the old schedule still in place.
    RequireTextFits("OPERACJA", "OPIS", op.attr("OPIS"));
    return {*day, op.attr("OPIS")};
}

void RequireSettlementAccount(Context& ctx, const std::string& account)
{
    if (account.empty())
        throw EngineError(kMsgNoAccount);
    // The account must exist, be of the settlement kind and be active. One message covers all
    // three failures.
    Query q(ctx, "SELECT 1 FROM KONTO WHERE KONTO = ? AND TYP = ? AND STATUS = 1");
    q.bind(1, account).bind(2, kSettlementKind);
    if (!q.step())
        throw EngineError(kMsgNotSettlementAccount);
}

// An unknown client is told apart from a client of another kind: the first ends in kMsgNotFound,
// the second goes through RefuseOtherKind.
void RequireLearner(Context& ctx, std::int64_t client)
{
    Query q(ctx, "SELECT TYP FROM KLIENT WHERE ID_KLIENT = ?");
    q.bind(1, client);
    if (!q.step())
        throw EngineError(kMsgNotFound);
    if (!Contains(kLearnerKinds, q.integer("TYP")))
        RefuseOtherKind(ctx, kMsgNotLearner);
}

// An account holder under both of its keys: KLIENT.ID_RACHUNEK points at the id, while
// STAN.RACHUNEK holds the number. Account states are therefore looked up by number and learners by
// id.
struct Holder
{
    std::int64_t id = 0;
    std::string number;
};

// The client's account holder, made when the client has none.
Holder EnsureHolder(Context& ctx, std::int64_t client)
{
    // The inner join finds nothing both when the client has no ID_RACHUNEK and when it points at
    // no existing row; either way a new holder is made below.
    Query read(ctx, "SELECT r.ID_RACHUNEK, r.RACHUNEK FROM KLIENT k JOIN RACHUNEK r ON r.ID_RACHUNEK = "
                    "k.ID_RACHUNEK WHERE k.ID_KLIENT = ?");
    read.bind(1, client);
    if (read.step())
        return {read.integer("ID_RACHUNEK"), read.text("RACHUNEK")};
    // The number is built from the row's id, so the row has to be inserted without it first and
    // named afterwards.
    Query add(ctx, "INSERT INTO RACHUNEK (ID_KLIENT, OPIS, STATUS) VALUES (?, '', 1)");
    add.bind(1, client).exec();
    // The highest id among the client's holders is taken as that of the row just inserted. An
    // aggregate without grouping yields one row, so the step's result needs no test.
    Query id(ctx, "SELECT max(ID_RACHUNEK) FROM RACHUNEK WHERE ID_KLIENT = ?");
    id.bind(1, client);
    id.step();
    Holder h{id.integer(0), {}};
    char number[24];
    // The id is padded with zeros to eight digits: holder 1234 gets 00001234. The payment import
    // looks for a number of this length in transfer titles, so the width must stay the same in
    // both places. The buffer has room for the longest 64-bit value.
    std::snprintf(number, sizeof number, "%08lld", static_cast<long long>(h.id));
    h.number = number;
    Query name(ctx, "UPDATE RACHUNEK SET RACHUNEK = ? WHERE ID_RACHUNEK = ?");
    name.bind(1, h.number).bind(2, h.id).exec();
    // Without this link the next call would not find the holder and would make a second one for
    // the same client.
    Query link(ctx, "UPDATE KLIENT SET ID_RACHUNEK = ? WHERE ID_KLIENT = ?");
    link.bind(1, h.id).bind(2, client).exec();
    return h;
}

// Gives 0 when there is no active state. The marker is compared exactly, so the annual 2024 and
// the semestral 2024_1 are different states of one account. Closed states are passed over and do
// not stand in the way of a new one; among several active matches the lowest id wins.
std::int64_t FindState(Context& ctx, const std::string& holderNumber, const std::string& account,
                       const std::string& marker)
{
    Query q(ctx, "SELECT ID_STAN FROM STAN WHERE RACHUNEK = ? AND KONTO = ? AND UWAGA = ? AND STATUS = 1 "
                 "ORDER BY ID_STAN");
    q.bind(1, holderNumber).bind(2, account).bind(3, marker);
    return q.step() ? q.integer(0) : 0;
}

// Call it after FindState has answered 0 for the same holder, account and marker. The new id is
// read back through FindState, which prefers the lowest id, so with an older match present the
// caller would be handed that state instead.
std::int64_t AddState(Context& ctx, const std::string& holderNumber, const std::string& account,
                      const std::string& marker)
{
    Query add(ctx, "INSERT INTO STAN (RACHUNEK, KONTO, UWAGA, SALDO, STATUS) VALUES (?, ?, ?, 0, 1)");
    add.bind(1, holderNumber).bind(2, account).bind(3, marker).exec();
    const std::int64_t id = FindState(ctx, holderNumber, account, marker);
    if (id == 0)
        throw EngineError(kMsgNotFound);
    return id;
}

// Replaces the state's instalments and moves the schedule's counter on;
// what settles the state (payments and write-offs) is spread again over the
// new rows and the booked arrears, the oldest first.
void ReplaceInstalments(Context& ctx, std::int64_t state, std::vector<Instalment> rows)
{
    // The counter moves with the bulk save as well, so a schedule opened before a bulk run and
    // saved after it no longer matches in TerminarzWplat and is refused.
    Query counter(ctx, "UPDATE STAN SET ZMIANA_NR = ZMIANA_NR + 1 WHERE ID_STAN = ?");
    counter.bind(1, state).exec();
    // Rows of other schedule types on the same state are left alone. With no new rows this simply
    // empties the schedule.
    Query del(ctx, "DELETE FROM TERMINARZ WHERE ID_STAN = ? AND TYP_TERMINARZA = ?");
    del.bind(1, state).bind(2, kInstalment).exec();
    // Rows of one day keep the order of the request, because the sort is stable. The vector is a
    // copy, so the caller's rows, used again for the operation and the next learner, stay as they
    // were.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Instalment& a, const Instalment& b) { return a.day < b.day; });
    Query add(ctx, "INSERT INTO TERMINARZ (ID_STAN, TYP_TERMINARZA, TERMIN, OPIS, KWOTA, ZAPLACONO) "
                   "VALUES (?, ?, ?, '', ?, 0)");
    for (const Instalment& r : rows)
    {
        add.bind(1, state).bind(2, kInstalment).bind(3, r.day).bind(4, r.amount).exec();
        // The prepared statement is run once per row and has to be reset before the next row's
        // values can be bound.
        add.statement().reset();
    }
    // This has to come last: the new rows start with ZAPLACONO at 0, and without the spreading a
    // learner who has already paid would appear to owe the whole schedule.
    SpreadPayments(ctx, state);
}

void RecordOperation(Context& ctx, const OperationText& op, std::int64_t client, std::int64_t state,
                     const std::vector<Instalment>& rows)
{
    // The operation carries the sum of the whole new schedule, not the difference from the old
    // one: ten instalments of 25000 grosze are recorded as 250000, and an empty schedule as 0.
    Grosze total = 0;
    for (const Instalment& r : rows)
        total += r.amount;
    Query q(ctx, "INSERT INTO OPERACJA (TYP, DATA, KWOTA, OPIS, ID_KLIENT, ID_STAN, ID_OPERATOR, CZAS_WPISU) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, kScheduleOperation)
        .bind(2, op.day)
        .bind(3, total)
        .bind(4, op.description)
        .bind(5, client)
        .bind(6, state)
        .bind(7, ctx.session().operatorId)
        .bind(8, NowText())
        .exec();
}

// TRANSAKCJA TYP="TERMINARZ_WPLAT" holding either KLIENT_DODAJ_RACHUNEK
// ID_KLIENT with STAN_NOWY KONTO UWAGA (a new account state, and the
// holder when the learner has none) or KLIENT ID_KLIENT with STAN ID_STAN
// ZMIANA_NR (the learner's state and its schedule's counter as read; a
// schedule saved since is refused), then OPERACJA DATA OPIS and the
// TERMINARZ_NOWY rows that make the whole new schedule. Answers ID_STAN and
// ID_RACHUNEK.
Answer TerminarzWplat(Context& ctx, const Request& req)
{
    const Request addHolder = req.child("KLIENT_DODAJ_RACHUNEK");
    const Request newState = req.child("STAN_NOWY");
    const Request stateRef = req.child("STAN");
    // Rows and operation are parsed before either branch runs, so a malformed date or amount stops
    // the request before a holder or a state has been created.
    const std::vector<Instalment> rows = RequestedInstalments(req);
    const OperationText op = RequestedOperation(req);

    std::int64_t client = 0, state = 0;
    Holder holder;
    // Both elements are needed for a new state. When they are present, a STAN sent along is
    // ignored; when just one is, the request is treated as if neither were there.
    if (addHolder.valid() && newState.valid())
    {
        // The handler's rule names the rights for new and for existing states together; which pair
        // is really needed depends on the branch, so it is checked here.
        RequireAnyRight(ctx, {kRightAccountStateNew, kRightAccountStateNewTwin});
        client = addHolder.attrInt("ID_KLIENT");
        RequireLearner(ctx, client);
        const std::string account = newState.attr("KONTO");
        const std::string marker = newState.attr("UWAGA");
        RequireSettlementAccount(ctx, account);
        if (!ValidMarker(marker))
            throw EngineError(kMsgBadMarker);
        // This is the first write of the branch, placed after the checks of learner, account and
        // marker.
        holder = EnsureHolder(ctx, client);
        // One active state is kept for each holder, account and period. A second one would split
        // the payments of that period, and FindState would reach just the older.
        if (FindState(ctx, holder.number, account, marker) != 0)
            throw EngineError(kMsgAssigned);
        state = AddState(ctx, holder.number, account, marker);
    }
    else if (stateRef.valid())
    {
        RequireAnyRight(ctx, {kRightAccountStateEdit, kRightAccountStateEditTwin});
        // The client's id and the state's id both come from the request, so the join below ties
        // them together: the state's number must be that of the holder linked to this very client.
        // A state of someone else gives no row.
        client = req.child("KLIENT").attrInt("ID_KLIENT");
        state = stateRef.attrInt("ID_STAN");
        Query q(ctx,
                "SELECT r.ID_RACHUNEK, r.RACHUNEK FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK "
                "JOIN KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK WHERE s.ID_STAN = ? AND k.ID_KLIENT = ?");
        q.bind(1, state).bind(2, client);
        if (!q.step())
            throw EngineError(kMsgForeignState);
        holder = {q.integer("ID_RACHUNEK"), q.text("RACHUNEK")};
        // A request without the counter gets its own message, so that a caller who left it out is
        // not told that somebody else changed the schedule.
        if (stateRef.attr(kChangeCounter).empty())
            throw EngineError(kMsgNoChangeCounter);
        Query counter(ctx, "SELECT ZMIANA_NR FROM STAN WHERE ID_STAN = ?");
        counter.bind(1, state);
        // Compared as text, so the caller has to send back the value just as it was read. If it
        // was read as 7 and another save has made it 8, the request is refused instead of
        // overwriting that save.
        if (!counter.step() || counter.text(0) != stateRef.attr(kChangeCounter))
            throw EngineError(kMsgChangedByAnother);
    }
    else
        throw EngineError(kMsgNoAccount);

    // Both branches meet here with client, state and holder filled in. The comparison of the
    // counter has to come before this call, which raises it.
    ReplaceInstalments(ctx, state, rows);
    RecordOperation(ctx, op, client, state, rows);
    return Answer::Record({{"ID_STAN", std::to_string(state)}, {"ID_RACHUNEK", std::to_string(holder.id)}},
                          "TERMINARZ_WPLAT");
}

// Gives the statuses as a comma-separated list for an IN condition. The values are constants of
// this program, not text from a request, so they are written straight into the SQL.
std::string LearningStatusList()
{
    std::string list;
    for (std::int64_t s : kLearningStatuses)
        list += (list.empty() ? "" : ", ") + std::to_string(s);
    return list;
}

// Learners still learning, of the group's tree (0: of the school).
std::vector<std::int64_t> LearnersOf(Context& ctx, std::int64_t group)
{
    Query q(ctx, "SELECT kl.ID_KLIENT FROM KLIENT kl WHERE " +
                     GroupTreeClientsSql(ctx, "kl", kLearnerKinds, group) + " AND kl.STATUS IN (" +
                     LearningStatusList() + ") ORDER BY kl.ID_KLIENT");
    // The ids are collected before the caller starts its loop, so the query is not still being
    // read while holders and links in KLIENT, the table it reads, are being written.
    std::vector<std::int64_t> out;
    while (q.step())
        out.push_back(q.integer(0));
    return out;
}

// TRANSAKCJA TYP="TERMINARZ_WPLAT_WSZYSTKICH" [NADPISYWAC="1"] KONTO UWAGA
// with GRUPA ID_GRUPA (0: the whole school, administrators only),
// OPERACJA and the TERMINARZ_NOWY rows: every learner still learning who
// has no state of that account and period gets one with the schedule;
// with NADPISYWAC the schedules of those who have one are replaced too.
Answer TerminarzWplatWszystkich(Context& ctx, const Request& req)
{
    const std::int64_t group = req.child("GRUPA").attrInt("ID_GRUPA");
    // The handler's rule lets in operators with rights to bulk schedules, but it does not know the
    // group. The whole school is therefore held to administrators here, and a group to one of its
    // four rights.
    if (group == 0)
    {
        if (!IsAdministrator(ctx.session()))
            throw EngineError(kMsgOnlyAdministrator);
    }
    else
    {
        const auto& r = kRightsGroupScheduleAssign;
        RequireAnyRight(ctx, {r[0], r[1], r[2], r[3]});
    }
    const std::string account = req.attr("KONTO");
    const std::string marker = req.attr("UWAGA");
    const bool overwrite = req.attr("NADPISYWAC") == "1";
    RequireSettlementAccount(ctx, account);
    if (!ValidMarker(marker))
        throw EngineError(kMsgBadMarker);
    // Parsed once for all learners: a bad row stops the run before the first of them is touched,
    // and everyone gets the same schedule.
    const std::vector<Instalment> rows = RequestedInstalments(req);
    const OperationText op = RequestedOperation(req);

    std::int64_t created = 0, replaced = 0, skipped = 0;
    const std::vector<std::int64_t> learners = LearnersOf(ctx, group);
    for (std::size_t i = 0; i < learners.size(); ++i)
    {
        // Asked at the start of each learner's turn, before anything is written for that learner.
        ctx.checkStop();
        // Progress is told at every fiftieth learner, starting from 0: a run over 120 learners
        // reports at 0, 50 and 100.
        if (i % 50 == 0)
            ctx.progress("Zakładanie terminarzy: " + std::to_string(i) + " z " +
                         std::to_string(learners.size()));
        // A learner without an account holder gets one here, since a state can be stored just
        // under a holder's number.
        const Holder holder = EnsureHolder(ctx, learners[i]);
        std::int64_t state = FindState(ctx, holder.number, account, marker);
        // Without overwriting, an existing state is left untouched: neither its instalments nor
        // its counter change, and no operation is recorded.
        if (state != 0 && !overwrite)
        {
            ++skipped;
            continue;
        }
        if (state == 0)
        {
            state = AddState(ctx, holder.number, account, marker);
            ++created;
        }
        else
            ++replaced;
        // From here a new and an existing state are handled alike, and each learner gets an
        // operation of their own with the schedule's total.
        ReplaceInstalments(ctx, state, rows);
        RecordOperation(ctx, op, learners[i], state, rows);
    }
    std::string info = "Założono terminarze: " + std::to_string(created);
    if (overwrite)
        info += ", zastąpiono: " + std::to_string(replaced);
    // The learners of the run are split among the three counts, so created, replaced and skipped
    // add up to the number of learners. Replaced can be above zero just when overwriting, and is
    // left out of the text otherwise.
    info += ", pominięto (terminarz już istnieje): " + std::to_string(skipped);
    return Answer::Info(info);
}

// TERMINARZ_LISTA ID_STAN [TYP]: the instalments by date. Read by position
// by the schedule dialog: the fourth cell is the date (in the operator's
// format), the fifth the amount.
Answer TerminarzLista(Context& ctx, const Request& req)
{
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    Query q(ctx,
            "SELECT ID_TERMINARZ, ID_STAN, TYP_TERMINARZA, TERMIN, KWOTA, ZAPLACONO, OPIS FROM TERMINARZ "
            "WHERE ID_STAN = ? AND (? = 0 OR TYP_TERMINARZA = ?) ORDER BY TERMIN, ID_TERMINARZ");
    // Type 0 switches the filter off. The value is bound twice because the query uses plain
    // positional marks, one for the test against 0 and one for the comparison.
    const std::int64_t type = req.attrInt("TYP");
    q.bind(1, req.attrInt("ID_STAN")).bind(2, type).bind(3, type);
    // The columns are declared in the order in which the cells are written below; moving one means
    // moving the other, and the dialog reads them by position too.
    TableWriter out({{"ID_TERMINARZ", kTypeInteger},
                     {"ID_STAN", kTypeInteger},
                     {"TYP_TERMINARZA", kTypeInteger},
                     {"TERMIN", kTypeText},
                     {"KWOTA", kTypeDecimal},
                     {"ZAPLACONO", kTypeDecimal},
                     {"OPIS", kTypeText}});
    while (q.step())
    {
        out.beginRow();
        out.cell(std::to_string(q.integer(0)));
        out.cell(std::to_string(q.integer(1)));
        out.cell(std::to_string(q.integer(2)));
        out.cell(DayText(q.textView(3), dayFirst));
        out.cell(MoneyToText(q.integer(4)));
        out.cell(MoneyToText(q.integer(5)));
        out.cell(q.textView(6));
        out.endRow();
    }
    return out.finish();
}

// STAN_LISTA ID_RACHUNEK [KONTO] [TYP_KONTA (-1: any)] [STATUS]
// [KOLEJNOSC "UWAGA [DESC]"]: the holder's account states with the
// account's description, the state's balance and what is due and unpaid
// by today with the earliest such day.
Answer StanLista(Context& ctx, const Request& req)
{
    // The order becomes part of the SQL text, where a value cannot be bound, so the request's
    // words are matched against the known forms and a fixed text is used. Any other wording is
    // refused. By default the latest period comes first.
    std::string order = "s.UWAGA DESC, s.ID_STAN";
    const std::string asked = Trimmed(req.attr("KOLEJNOSC"));
    if (asked == "UWAGA" || asked == "UWAGA ASC")
        order = "s.UWAGA, s.ID_STAN";
    else if (!asked.empty() && asked != "UWAGA DESC")
        throw EngineError("Niepoprawna kolejność listy");
    // For the account's kind and the state's status -1 means no filter; for the account an empty
    // text does.
    const std::int64_t kind = req.attrInt("TYP_KONTA", -1);
    const std::int64_t status = req.attrInt("STATUS", -1);
    const std::string account = req.attr("KONTO");
    // The numbered marks let one bound value serve in two places. The left join keeps states whose
    // account has no KONTO row; these show an empty description and kind 0, but drop out once a
    // kind is asked for, as NULL equals nothing.
    Query q(ctx,
            "SELECT s.ID_STAN, coalesce(k.OPIS, '') AS OPIS_KONTA, s.UWAGA, s.KONTO, s.SALDO, "
            "coalesce(k.TYP, 0) "
            "FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK LEFT JOIN KONTO k ON k.KONTO = s.KONTO "
            "WHERE r.ID_RACHUNEK = ?1 AND (?2 = '' OR s.KONTO = ?2) AND (?3 = -1 OR k.TYP = ?3) "
            "AND (?4 = -1 OR s.STATUS = ?4) ORDER BY " +
                order);
    q.bind(1, req.attrInt("ID_RACHUNEK")).bind(2, account).bind(3, kind).bind(4, status);
    // A state's own columns, held until the query has been read to its end; the figures are then
    // fetched state by state with a read of their own.
    struct Listed
    {
        std::int64_t id = 0;
        std::string description, marker, account;
        Grosze saldo = 0;
        bool settlement = false;
    };
    std::vector<Listed> states;
    while (q.step())
        states.push_back({q.integer(0), q.text(1), q.text(2), q.text(3), q.integer(4), q.integer(5) == 1});
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    // Today is read once, so all the states are measured against the same day even if midnight
    // passes during the loop.
    const std::string today = TodayText();
    TableWriter out({{"ID_STAN", kTypeInteger},
                     {"OPIS_KONTA", kTypeText},
                     {"UWAGA", kTypeText},
                     {"KONTO", kTypeText},
                     {"SALDO_MA", kTypeDecimal},
                     {"ZALEGLOSC", kTypeDecimal},
                     {"DATA_ZALEGL", kTypeText}});
    for (const Listed& st : states)
    {
        // The same figures as STAN_TERMINARZ and the arrears report.
        const StateFigures f = ReadStateFigures(ctx, st.id, today);
        out.beginRow();
        out.cell(std::to_string(st.id));
        out.cell(st.description);
        out.cell(st.marker);
        out.cell(st.account);
        // A settlement state's credit balance as STAN_SALDA answers it.
        out.cell(MoneyToText(st.settlement ? -f.remaining() : st.saldo));
        out.cell(MoneyToText(f.arrears));
        out.cell(DayText(f.arrearsDay, dayFirst));
        out.endRow();
    }
    return out.finish();
}

// The operator's current school year's start year ("2025" of "2025_1").
std::string CurrentStartYear(Context& ctx)
{
    return WorkingStartYear(ctx);
}

// Statuses of learners who have finished learning.
constexpr std::int64_t kFinishedStatuses[] = {
    Code(LearnerStatus::StruckOff), Code(LearnerStatus::Expelled), Code(LearnerStatus::Resigned),
    Code(LearnerStatus::Graduate),  Code(LearnerStatus::Finished),
};

// Joins the numbers with commas and gives an empty text for an empty span, which would not make a
// valid IN condition, so the span passed in must hold at least one status.
std::string StatusList(std::span<const std::int64_t> statuses)
{
    std::string list;
    for (std::int64_t s : statuses)
        list += (list.empty() ? "" : ", ") + std::to_string(s);
    return list;
}

// The caller's condition comes last in the statement, so it may carry its own ORDER BY after it,
// as TerminarzWplatListaBrak does. The marks in it are the caller's to bind. Left joins keep
// learners who have no personal data or no group.
std::string LearnerTreeSql(Context& ctx, std::int64_t group, const std::string& select,
                           const std::string& where)
{
    return "SELECT " + select +
           " FROM KLIENT kl LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE "
           "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = kl.ID_KATEGORIA WHERE " +
           GroupTreeClientsSql(ctx, "kl", kLearnerKinds, group) + " AND " + where;
}

// The states of a school year: the year's own, its semesters' and the
// continuous ones.
constexpr const char* kYearStatesSql =
    "(s.UWAGA = '' OR s.UWAGA = ?2 OR s.UWAGA = ?2 || '_1' OR s.UWAGA = ?2 || '_2')";

std::string ScopeText(Context& ctx, std::int64_t group)
{
    return group == 0 ? std::string("Cała szkoła") : CategoryPathText(ctx, group);
}

// RAPORT TYP="ZALEGLOSCI" KONTO ROK_SZKOLNY ("": the current one) ZAKRES
// (1 still learning, 0 all, 100 finished) ID_GRUPA (0: the school): the
// learners with something due by today and unsettled (instalments and
// booked arrears, counted as STAN_TERMINARZ counts them), by name.
Answer RaportZaleglosci(Context& ctx, const Request& req)
{
    const std::string account = req.attr("KONTO");
    RequireSettlementAccount(ctx, account);
    std::string year = Trimmed(req.attr("ROK_SZKOLNY"));
    if (year.empty())
        year = CurrentStartYear(ctx);
    // Exactly four digits are needed, because the year is compared with the markers and extended
    // with _1 and _2 in the query; 2025_1 is refused here.
    if (!AllDigits(year) || year.size() != 4)
        throw EngineError("Niepoprawny rok szkolny");
    const std::int64_t scope = req.attrInt("ZAKRES", 1);
    // A condition that is true for every row lets scope 0 fit into the same chain of ANDs as the
    // other two scopes.
    std::string statuses = "1 = 1";
    if (scope == 1)
        statuses = "kl.STATUS IN (" + LearningStatusList() + ")";
    else if (scope == 100)
        statuses = "kl.STATUS IN (" + StatusList(kFinishedStatuses) + ")";
    else if (scope != 0)
        throw EngineError("Niepoprawny zakres raportu");
    const std::int64_t group = req.attrInt("ID_GRUPA");
    // For the year 2025 this takes the markers 2025, 2025_1, 2025_2 and the empty one. A learner
    // with several such states gives a row for each, while one without a holder or without a state
    // of this account drops out through the inner joins.
    Query rows(ctx,
               "SELECT coalesce(o.NAZWISKO, '') AS NAZWISKO, coalesce(o.IMIE, '') AS IMIE, "
               "coalesce(g.NAZWA, '') AS GRUPA, s.UWAGA AS UWAGA, s.ID_STAN AS ID_STAN FROM KLIENT kl "
               "LEFT JOIN OSOBA o ON o.ID_OSOBA = kl.ID_DANE "
               "LEFT JOIN KATEGORIA g ON g.ID_KATEGORIA = kl.ID_KATEGORIA "
               "JOIN RACHUNEK r ON r.ID_RACHUNEK = kl.ID_RACHUNEK "
               "JOIN STAN s ON s.RACHUNEK = r.RACHUNEK AND s.KONTO = ?1 AND s.STATUS = 1 WHERE " +
                   GroupTreeClientsSql(ctx, "kl", kLearnerKinds, group) + " AND " + kYearStatesSql + " AND " +
                   statuses +
                   " ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, kl.ID_KLIENT, s.UWAGA, s.ID_STAN");
    // The marks are numbered because kYearStatesSql repeats the year as ?2; the account must stay
    // ?1 in each query that includes that text.
    rows.bind(1, account).bind(2, year);
    struct Listed
    {
        std::string surname, name, group, marker;
        std::int64_t state = 0;
    };
    std::vector<Listed> states;
    while (rows.step())
        states.push_back({rows.text("NAZWISKO"), rows.text("IMIE"), rows.text("GRUPA"), rows.text("UWAGA"),
                          rows.integer("ID_STAN")});
    const bool dayFirst = OperatorWritesDayFirst(ctx);
    const std::string today = TodayText();
    std::vector<Row> table;
    Grosze total = 0;
    for (const Listed& st : states)
    {
        // What is due by today and unsettled, as STAN_TERMINARZ counts it.
        const StateFigures f = ReadStateFigures(ctx, st.state, today);
        // States with nothing overdue are left out before the sum and the numbering, so the total
        // equals the sum of the rows shown and the ordinal numbers have no gaps.
        if (f.arrears <= 0)
            continue;
        total += f.arrears;
        std::string period = "ciągłe";
        if (!st.marker.empty())
        {
            // An annual marker 2024 is shown as 2024/2025. In a marker of six characters the last
            // one is the semester, so 2024_2 gets " semestr 2" added.
            const std::int64_t y = TextToInt(st.marker);
            period = std::to_string(y) + "/" + std::to_string(y + 1);
            if (st.marker.size() == 6)
                period += " semestr " + st.marker.substr(5);
        }
        table.push_back({std::to_string(table.size() + 1), st.surname, st.name, st.group, period,
                         MoneyForReader(f.arrears), DayText(f.arrearsDay, dayFirst)});
    }
    const std::int64_t startYear = TextToInt(year);
    // The group's path and the account's name are stored texts and may hold characters with a
    // meaning in HTML, so they are escaped before being joined to the markup.
    std::string body = "<p>" + HtmlEscape(ScopeText(ctx, group)) + ", konto " + HtmlEscape(account) +
                       ", rok szkolny " + std::to_string(startYear) + "/" + std::to_string(startYear + 1) +
                       "</p>";
    if (table.empty())
        body += "<p>Brak zaległości</p>";
    else
    {
        body += HtmlTable(
            {{"L.p."}, {"Nazwisko"}, {"Imię"}, {"Grupa"}, {"Okres"}, {"Zaległość"}, {"Od dnia"}}, table);
        body += "<p>Razem: <b>" + HtmlEscape(MoneyForReader(total)) + "</b></p>";
    }
    return Answer::Html(HtmlPage("Zaległości w płatnościach", body));
}

// TRANSAKCJA TYP="TERMINARZ_WPLAT_LISTA_BRAK" KONTO with GRUPA ID_GRUPA:
// the group's learners still learning without a state of that account in
// the current school year.
Answer TerminarzWplatListaBrak(Context& ctx, const Request& req)
{
    const std::string account = req.attr("KONTO");
    RequireSettlementAccount(ctx, account);
    const std::int64_t group = req.child("GRUPA").attrInt("ID_GRUPA");
    // The year cannot be chosen here, unlike in the arrears report: it is the operator's working
    // one.
    const std::string year = CurrentStartYear(ctx);
    // A learner with no holder at all is listed too, as the subquery then finds nothing. One
    // active state is enough to be left out, even a continuous one or that of a single semester:
    // with 2025 as the year, 2025_1 alone suffices.
    Query q(ctx, LearnerTreeSql(ctx, group,
                                "coalesce(o.NAZWISKO, '') AS NAZWISKO, coalesce(o.IMIE, '') AS IMIE, "
                                "coalesce(g.NAZWA, '') AS GRUPA",
                                "kl.STATUS IN (" + LearningStatusList() +
                                    ") AND NOT EXISTS (SELECT 1 FROM RACHUNEK r JOIN STAN s ON s.RACHUNEK = "
                                    "r.RACHUNEK WHERE r.ID_RACHUNEK = kl.ID_RACHUNEK AND s.KONTO = ?1 AND "
                                    "s.STATUS = 1 AND " +
                                    kYearStatesSql +
                                    ") ORDER BY o.NAZWISKO COLLATE PL, o.IMIE COLLATE PL, kl.ID_KLIENT"));
    q.bind(1, account).bind(2, year);
    std::vector<Row> table;
    // The number is taken from the table's size before the row is added, so the first row gets 1.
    while (q.step())
        table.push_back(
            {std::to_string(table.size() + 1), q.text("NAZWISKO"), q.text("IMIE"), q.text("GRUPA")});
    std::string body = "<h3>Osoby bez konta rozliczeniowego " + HtmlEscape(account) + "</h3><p>" +
                       HtmlEscape(ScopeText(ctx, group)) + "</p>";
    body += table.empty() ? std::string("<p>Brak osób</p>")
                          : HtmlTable({{"L.p."}, {"Nazwisko"}, {"Imię"}, {"Grupa"}}, table);
    return Answer::Html(HtmlPage("Osoby bez konta rozliczeniowego", body, false));
}

// One schedule for every learner: of the school, or of a group's branch.
constexpr AccessRule kBulkSchedules =
    RightOf(kRightScheduleForAllLearners, kRightsGroupScheduleAssign[0], kRightsGroupScheduleAssign[1],
            kRightsGroupScheduleAssign[2], kRightsGroupScheduleAssign[3]);
// The instalments are read by the pupil's payment items (the node
// "Płatności" holds them all), the bulk schedules and the cash desk's
// payments and payouts.
constexpr AccessRule kInstalmentReads =
    RightOf(kRightPupilPaymentsNode, kRightScheduleForAllLearners, kRightsGroupScheduleAssign[0],
            kRightsGroupScheduleAssign[1], kRightsGroupScheduleAssign[2], kRightsGroupScheduleAssign[3],
            kRightCashIncome, kRightCashPayout);
// A holder's account states: the pupil's payment items and the arrears
// carried for a group.
constexpr AccessRule kAccountStateReads =
    RightOf(kRightPupilPaymentsNode, kRightsGroupArrearsCarry[0], kRightsGroupArrearsCarry[1],
            kRightsGroupArrearsCarry[2], kRightsGroupArrearsCarry[3]);

// The two saves check rights again in their own code, because what is needed depends on the
// request: a new or an existing state, the school or a group. TERMINARZ_WPLAT_LISTA_BRAK is sent
// as a TRANSAKCJA but just queries, so it is declared a read.
const Handler kHandlers[] = {
    {"TRANSAKCJA", "TERMINARZ_WPLAT", &TerminarzWplat,
     kWrite | Counted(RightOf(kRightAccountStateNew, kRightAccountStateEdit, kRightAccountStateNewTwin,
                              kRightAccountStateEditTwin),
                      "STAN")},
    {"TRANSAKCJA", "TERMINARZ_WPLAT_WSZYSTKICH", &TerminarzWplatWszystkich,
     kWrite | ReadsInsideWrite(kBulkSchedules)},
    {"TERMINARZ_LISTA", nullptr, &TerminarzLista, kRead | kInstalmentReads},
    {"STAN_LISTA", nullptr, &StanLista, kRead | kAccountStateReads},
    {"RAPORT", "ZALEGLOSCI", &RaportZaleglosci,
     kRead | RightOf(kRightSchoolArrears, kRightsGroupArrears[0], kRightsGroupArrears[1],
                     kRightsGroupArrears[2], kRightsGroupArrears[3])},
    {"TRANSAKCJA", "TERMINARZ_WPLAT_LISTA_BRAK", &TerminarzWplatListaBrak,
     kRead | RightOf(kRightsGroupWithoutAccount[0], kRightsGroupWithoutAccount[1],
                     kRightsGroupWithoutAccount[2], kRightsGroupWithoutAccount[3])},
};

// Constructed from the table above during static initialisation; within one source file that
// follows the order of definition, so it stays below kHandlers.
const Registrar kRegistrar(kHandlers);

} // namespace

} // namespace szk::engine
