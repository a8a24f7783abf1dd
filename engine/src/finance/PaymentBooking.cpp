/*
 * Books pupils' payments and works out what a state owes, has settled and has overpaid. No link is
 * kept between a payment and the due it settles: the settled total is spread over the owed items
 * again each time, oldest first. SpreadOver does so for the functions that read figures, while
 * SpreadPayments writes the shares into the schedule after a booking. BookPupilPayment does its
 * checks first, then writes the operation, its number, the ledger entry with the balances, and the
 * spread. It opens no transaction itself, so the caller must hold one if a failure halfway is to
 * leave nothing behind.
 */
#include "finance/PaymentBooking.h"

#include "core/HandlerSupport.h"
#include "core/TextColumns.h"
#include "finance/CashDocumentNumbers.h"

#include <algorithm>
#include <vector>

namespace szk::engine
{

namespace
{
namespace SZK_LOCAL
{
// One thing owed by a state: a schedule row (row id) or booked arrears (0).
struct Owed
{
    std::string day;
    // Id of the schedule row or of the operation, used to order items of one day.
    std::int64_t order = 0;
    std::int64_t row = 0;
    Grosze amount = 0;
    Grosze settled = 0;
    std::string text;
    bool paidOut = false; // a payout owed again
};

// Oldest first; on one day the schedule before the arrears.
bool OwedBefore(const Owed& a, const Owed& b)
{
    if (a.day != b.day)
        return a.day < b.day;
    if ((a.row == 0) != (b.row == 0))
        return a.row != 0;
    // The id settles ties, so the items come in the same order on each call and the spread gives
    // each the same share.
    return a.order < b.order;
}

// Everything owed; with asOf (an ISO day) the arrears booked after it left out.
std::vector<Owed> OwedItems(Context& ctx, std::int64_t state, const std::string& asOf = {})
{
    std::vector<Owed> items;
    {
        // The schedule is read whole even with asOf: terms still ahead are needed to name the next
        // payment.
        Query q(ctx,
                "SELECT ID_TERMINARZ, TERMIN, KWOTA, coalesce(OPIS, '') FROM TERMINARZ WHERE ID_STAN = ? AND "
                "TYP_TERMINARZA = 1");
        q.bind(1, state);
        while (q.step())
            items.push_back({q.text(1), q.integer(0), q.integer(0), q.integer(2), 0, q.text(3)});
    }
    {
        Query q(
            ctx,
            "SELECT ID_OPERACJA, DATA, KWOTA, coalesce(OPIS, '') FROM OPERACJA WHERE ID_STAN = ? AND TYP = ? "
            "AND STORNO = 0 AND (? = '' OR DATA <= ?)");
        q.bind(1, state).bind(2, kOpArrears).bind(3, asOf).bind(4, asOf);
        while (q.step())
            items.push_back({q.text(1), q.integer(0), 0, q.integer(2), 0, q.text(3)});
    }
    std::sort(items.begin(), items.end(), OwedBefore);
    return items;
}

// Payments, write-offs and arrears carried away settle; an overpayment paid
// back takes its amount off again. With asOf only the operations dated on
// or before that ISO day.
Grosze Settled(Context& ctx, std::int64_t state, const std::string& asOf = {})
{
    // A payout is stored like the others and subtracted here: payments of 300,00 and a payout of
    // 50,00 give 250,00. Booked arrears are not among the kinds, since they count as owed. An
    // empty ?7 switches the day limit off.
    Query q(ctx,
            "SELECT coalesce(sum(CASE WHEN TYP = ?5 THEN -KWOTA ELSE KWOTA END), 0) FROM OPERACJA "
            "WHERE ID_STAN = ?1 AND TYP IN (?2, ?3, ?4, ?5, ?6) AND STORNO = 0 AND (?7 = '' OR DATA <= ?7)");
    q.bind(7, asOf);
    q.bind(1, state)
        .bind(2, kOpCashPayment)
        .bind(3, kOpTransferPayment)
        .bind(4, kOpWriteOff)
        .bind(5, kOpPayout)
        .bind(6, kOpCarried);
    return q.step() ? q.integer(0) : 0;
}

// What is settled spread over the items; the rest left over.
Grosze Spread(std::vector<Owed>& items, Grosze settled)
{
    // Items must already be sorted. With 150,00 settled, items of 100,00 and 80,00 get 100,00 and
    // 50,00 and nothing is left. A negative total gives each item 0 and comes back unchanged,
    // which SpreadOver relies on. The inner max keeps the upper bound of clamp from falling below
    // 0, where clamp would be undefined.
    for (Owed& item : items)
    {
        item.settled = std::clamp<Grosze>(settled, 0, std::max<Grosze>(item.amount, 0));
        settled -= item.settled;
    }
    return settled;
}

// The items with what settles them spread; `settled` as counted for the
// figures and `left` the overpayment.
struct Spreading
{
    std::vector<Owed> items;
    Grosze settled = 0;
    Grosze left = 0;
};

// A payout that nothing settled covers any more (the payment it paid back
// was cancelled) is owed again from the day of the last payout, unsettled,
// as booked arrears are; the state is then overpaid by nothing.
Spreading SpreadOver(Context& ctx, std::int64_t state, const std::string& asOf = {})
{
    Spreading s;
    s.items = OwedItems(ctx, state, asOf);
    s.settled = Settled(ctx, state, asOf);
    s.left = Spread(s.items, s.settled);
    // Negative only when the payouts exceed all that was settled; no item has then received
    // anything and left equals settled.
    if (s.left >= 0)
        return s;
    Query q(ctx, "SELECT ID_OPERACJA, DATA, coalesce(OPIS, '') FROM OPERACJA WHERE ID_STAN = ? AND TYP = ? "
                 "AND STORNO = 0 AND (? = '' OR DATA <= ?) ORDER BY DATA DESC, ID_OPERACJA DESC");
    q.bind(1, state).bind(2, kOpPayout).bind(3, asOf).bind(4, asOf);
    // A payment of 100,00 cancelled after it was paid back leaves settled and left at -100,00: an
    // item of 100,00 is added and both figures become 0. Today and the kind's name stand in when
    // no payout, or no description, is found.
    Owed uncovered{TodayText(), 0, 0, -s.left, 0, kOpPayout, true};
    if (q.step())
    {
        uncovered.day = q.text(1);
        uncovered.order = q.integer(0);
        if (!q.text(2).empty())
            uncovered.text = q.text(2);
    }
    // Put in its sorted place after the spread, so it stays unsettled and Figures still meets the
    // items oldest first.
    s.items.insert(std::upper_bound(s.items.begin(), s.items.end(), uncovered, OwedBefore), uncovered);
    s.settled -= s.left;
    s.left = 0;
    return s;
}

} // namespace SZK_LOCAL
} // namespace

// Three kinds have a caption that differs from the stored name; any other is shown as it is
// stored.
std::string OperationKindCaption(std::string_view type)
{
    if (type == kOpCashPayment)
        return "Wpłata";
    if (type == kOpTransferPayment)
        return "Wpłata przelewem";
    if (type == kOpCarried)
        return "Przeniesienie zaległości";
    return std::string(type);
}

// The document number comes first. INFO1 stands in for it only when it starts with the statement
// prefix and has more than spaces after it; other INFO1 text gives an empty result.
std::string OperationDocumentText(std::string_view number, std::string_view info1)
{
    if (!number.empty())
        return std::string(number);
    constexpr std::string_view statement = "WYCIĄG:";
    if (info1.substr(0, statement.size()) != statement ||
        info1.find_first_not_of(' ', statement.size()) == std::string_view::npos)
        return {};
    return std::string(info1);
}

Grosze RequireAmount(std::string_view text)
{
    std::optional<Grosze> amount = ParseMoney(text);
    if (!amount)
        throw EngineError("Niepoprawna kwota: " + std::string(text));
    if (*amount <= 0)
        throw EngineError("Kwota musi być większa od zera");
    return *amount;
}

// A text of nothing but spaces and dashes, such as an unfilled date mask, counts as no date and
// gets its own message.
std::string RequireDay(std::string_view text)
{
    if (text.find_first_not_of(" -") == std::string_view::npos)
        throw EngineError("Brak daty operacji");
    std::optional<std::string> day = DayToIso(text);
    // Ten characters are required besides a readable day, so a shorter or longer spelling is
    // refused even where DayToIso accepts it.
    if (!day || text.size() != 10)
        throw EngineError("Niepoprawna data operacji: " + std::string(text));
    return *day;
}

namespace
{
namespace SZK_LOCAL
{
// day parts what is due from what lies ahead; asOf limits which operations count. With 100,00 due
// on 2024-01-10 and on 2024-02-10, 130,00 settled and day 2024-01-31: owed is 200,00, due 100,00,
// arrears 0 and next 70,00.
StateFigures Figures(Context& ctx, std::int64_t state, const std::string& day, const std::string& asOf)
{
    StateFigures f;
    const SZK_LOCAL::Spreading s = SZK_LOCAL::SpreadOver(ctx, state, asOf);
    f.settled = s.settled;
    f.overpaid = s.left;
    for (const SZK_LOCAL::Owed& item : s.items)
    {
        f.owed += item.amount;
        if (item.day <= day)
            f.due += item.amount;
    }
    // Relies on the order of the items: the first open one up to day gives arrearsDay, and the
    // first open one after it gives next. next is the rest of that one item, not of all that fall
    // on its day.
    for (const SZK_LOCAL::Owed& item : s.items)
    {
        const Grosze open = item.amount - item.settled;
        if (open <= 0)
            continue;
        if (item.day <= day)
        {
            f.arrears += open;
            if (f.arrearsDay.empty())
                f.arrearsDay = item.day;
        }
        else if (f.nextDay.empty())
        {
            f.next = open;
            f.nextDay = item.day;
        }
    }
    return f;
}
} // namespace SZK_LOCAL
} // namespace

// Counts each booked operation that is not cancelled, even one dated after day.
StateFigures ReadStateFigures(Context& ctx, std::int64_t state, const std::string& day)
{
    return SZK_LOCAL::Figures(ctx, state, day, {});
}

// Leaves out operations dated after day. A cancellation is seen only as a flag, so an operation
// cancelled later is missing from the earlier figures too.
StateFigures ReadStateFiguresAsOf(Context& ctx, std::int64_t state, const std::string& day)
{
    return SZK_LOCAL::Figures(ctx, state, day, day);
}

// overpaid may be null when the caller does not need it. An item carries either its schedule row
// or, with row 0, the id of its operation.
std::vector<OwedItem> ReadOwedItems(Context& ctx, std::int64_t state, Grosze* overpaid)
{
    const SZK_LOCAL::Spreading s = SZK_LOCAL::SpreadOver(ctx, state);
    if (overpaid)
        *overpaid = s.left;
    std::vector<OwedItem> out;
    out.reserve(s.items.size());
    for (const SZK_LOCAL::Owed& item : s.items)
        out.push_back({item.day, item.row, item.row == 0 ? item.order : 0, item.text, item.amount,
                       item.settled, item.paidOut});
    return out;
}

void SpreadPayments(Context& ctx, std::int64_t state)
{
    std::vector<SZK_LOCAL::Owed> items = SZK_LOCAL::OwedItems(ctx, state);
    // Spread alone is enough here: an uncovered payout arises only when the settled total is
    // negative, and then each row gets 0 anyway.
    SZK_LOCAL::Spread(items, SZK_LOCAL::Settled(ctx, state));
    // The last condition leaves rows that already hold the right amount untouched.
    Query q(ctx, "UPDATE TERMINARZ SET ZAPLACONO = ? WHERE ID_TERMINARZ = ? AND ZAPLACONO <> ?");
    for (const SZK_LOCAL::Owed& item : items)
    {
        // Booked arrears have no schedule row to write to. They are skipped only now, after the
        // spread, because they use up their share of the money.
        if (item.row == 0)
            continue;
        q.bind(1, item.settled).bind(2, item.row).bind(3, item.settled).exec();
        q.statement().reset();
    }
}

// Moves amount between two states: SALDO rises on the debit side and falls on the credit side. A
// side of 0 has no state; it is stored as 0 and no balance is changed for it.
void BookEntry(Context& ctx, std::int64_t operation, const std::string& day, std::int64_t debit,
               std::int64_t credit, Grosze amount, const std::string& text)
{
    Query q(ctx, "INSERT INTO DEKRET (ID_OPERACJA, DATA, ID_STAN_WN, ID_STAN_MA, KWOTA, TRESC, ID_OPERATOR, "
                 "CZAS_WPISU) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(1, operation)
        .bind(2, day)
        .bind(3, debit)
        .bind(4, credit)
        .bind(5, amount)
        .bind(6, text)
        .bind(7, ctx.session().operatorId)
        .bind(8, NowText())
        .exec();
    Query saldo(ctx, "UPDATE STAN SET SALDO = SALDO + ? WHERE ID_STAN = ?");
    if (debit != 0)
        saldo.bind(1, amount).bind(2, debit).exec();
    // The one statement serves both sides and must be reset before it is bound again.
    saldo.statement().reset();
    if (credit != 0)
        saldo.bind(1, -amount).bind(2, credit).exec();
}

std::int64_t BookPupilPayment(Context& ctx, const PupilPayment& p)
{
    if (p.kind != kPaymentCash && p.kind != kPaymentTransfer)
        throw EngineError("Niepoprawny rodzaj wpłaty");
    if (p.amount <= 0)
        throw EngineError("Kwota musi być większa od zera");
    {
        // A state belongs to the pupil when both hang on the same RACHUNEK; any STATUS but 1 is
        // refused. RequirePupilState makes the same test, so the two should change together.
        Query q(ctx,
                "SELECT s.STATUS FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK "
                "JOIN KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK WHERE s.ID_STAN = ? AND k.ID_KLIENT = ?");
        q.bind(1, p.state).bind(2, p.client);
        if (!q.step())
            throw EngineError("Wybrane konto rozliczeniowe nie należy do ucznia");
        if (q.integer(0) != 1)
            throw EngineError("Wybrane konto rozliczeniowe nie jest aktywne");
    }
    // Stays 0 for a transfer, which leaves the entry without a debit side. For cash the desk of
    // the scheme comes first, then that of the operator, and having neither is an error.
    std::int64_t desk = 0;
    if (p.kind == kPaymentCash)
    {
        desk = SchemeDesk(ctx, CashDocumentKind::Receipt, p.state, p.client);
        if (desk == 0)
            desk = OperatorDeskState(ctx, ctx.session().operatorId);
        if (desk == 0)
            throw EngineError("Rachunek kasy operatora nie jest zdefiniowany");
    }
    const char* type = p.kind == kPaymentCash ? kOpCashPayment : kOpTransferPayment;
    // Checked before the first write, so a text that is too long leaves no half-booked payment.
    RequireTextFits("OPERACJA", "OPIS", p.description);
    RequireTextFits("OPERACJA", "INFO1", p.info1);
    Query q(ctx, "INSERT INTO OPERACJA (TYP, DATA, KWOTA, OPIS, INFO1, ID_KLIENT, ID_STAN, ID_OPERATOR, "
                 "CZAS_WPISU, STORNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    q.bind(1, type)
        .bind(2, p.day)
        .bind(3, p.amount)
        .bind(4, p.description)
        .bind(5, p.info1)
        .bind(6, p.client)
        .bind(7, p.state)
        .bind(8, ctx.session().operatorId)
        .bind(9, NowText())
        .exec();
    // Must be read straight after the insert, since any later insert changes it.
    const std::int64_t operation = ctx.db().lastInsertId();
    if (p.kind == kPaymentCash)
    {
        // The number is taken only once the checks have passed and the row exists, so a refused
        // payment does not use one up.
        Query number(ctx, "UPDATE OPERACJA SET DOKUMENT = ? WHERE ID_OPERACJA = ?");
        number.bind(1, NextCashDocumentNumber(ctx, CashDocumentKind::Receipt, p.day, p.state, p.client))
            .bind(2, operation)
            .exec();
    }
    BookEntry(ctx, operation, p.day, desk, p.state, p.amount, p.description);
    // Has to follow the insert, as it sums the operations anew and would otherwise miss this
    // payment.
    SpreadPayments(ctx, p.state);
    return operation;
}

// An absent element and an id of zero or less end in the same error, so the caller gets a positive
// id.
std::int64_t TransactionChildId(const Request& req, const char* element, const char* key)
{
    const Request child = req.child(element);
    const std::int64_t id = child.valid() ? child.attrInt(key) : 0;
    if (id <= 0)
        throw EngineError(std::string("Brak elementu ") + element + " transakcji");
    return id;
}

void RequirePupilState(Context& ctx, std::int64_t client, std::int64_t state)
{
    Query q(ctx, "SELECT s.STATUS FROM STAN s JOIN RACHUNEK r ON r.RACHUNEK = s.RACHUNEK "
                 "JOIN KLIENT k ON k.ID_RACHUNEK = r.ID_RACHUNEK WHERE s.ID_STAN = ? AND k.ID_KLIENT = ?");
    q.bind(1, state).bind(2, client);
    if (!q.step())
        throw EngineError("Wybrane konto rozliczeniowe nie należy do ucznia");
    if (q.integer(0) != 1)
        throw EngineError("Wybrane konto rozliczeniowe nie jest aktywne");
}

} // namespace szk::engine
