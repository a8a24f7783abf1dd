// Money booked on account states inside the running write: a pupil's
// payment (cash or transfer) spread over the schedule oldest first, and the
// figures of a pupil's settlement account read the same way.
//
// A pupil's settlement state owes its schedule rows (TERMINARZ of
// TYP_TERMINARZA 1) and the arrears booked on it (OPERACJA "Zaległość");
// payments, write-offs and arrears carried into a later year (OPERACJA
// "Wpłata", "Wpłata_przelew", "Umorzenie", "Przeniesienie", not cancelled)
// less overpayments paid back ("Wypłata") settle them by date, oldest first.
// Where the payouts exceed what settles (a payment paid back was
// cancelled), the excess is owed, not a negative overpayment.
// ZAPLACONO of each schedule row keeps what is settled of it. Amounts are
// whole grosze.
#pragma once

#include "core/EngineCore.h"
#include "core/Money.h"
#include "finance/CashDesks.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// OPERACJA.TYP of the money operations.
inline constexpr const char* kOpCashPayment = "Wpłata";
inline constexpr const char* kOpTransferPayment = "Wpłata_przelew";
inline constexpr const char* kOpPayout = "Wypłata";
inline constexpr const char* kOpArrears = "Zaległość";
inline constexpr const char* kOpWriteOff = "Umorzenie";
inline constexpr const char* kOpCarried = "Przeniesienie";

// OPERACJA.TYP as pages name it ("Wpłata przelewem"); other kinds as stored.
std::string OperationKindCaption(std::string_view type);

// What a page shows as an operation's document: its own number, else the
// bank statement a transfer was booked from ("WYCIĄG: W/1" in INFO1).
std::string OperationDocumentText(std::string_view number, std::string_view info1);

// WPLATA RODZAJ of a pupil's payment.
inline constexpr int kPaymentTransfer = 2;
inline constexpr int kPaymentCash = 3;

// The pupils' settlement account of the current school year.
inline constexpr const char* kPupilAccount = "200";

// An amount a command must carry: strict (ParseMoney) and above zero, else
// EngineError naming the text.
Grosze RequireAmount(std::string_view text);
// A day a command must carry (the operator's form or ISO) as ISO, else
// EngineError "Brak daty operacji" / "Niepoprawna data operacji".
std::string RequireDay(std::string_view text);

// The id of a transaction's child element (KLIENT ID_KLIENT, STAN ID_STAN);
// refused when missing.
std::int64_t TransactionChildId(const Request& req, const char* element, const char* key);
// A state of the pupil: refused when it is another holder's or inactive.
void RequirePupilState(Context& ctx, std::int64_t client, std::int64_t state);

struct PupilPayment
{
    std::int64_t client = 0; // ID_KLIENT, the pupil
    std::int64_t state = 0;  // ID_STAN of one of the pupil's account states
    int kind = kPaymentCash; // kPaymentCash into the operator's own desk, or kPaymentTransfer
    Grosze amount = 0;       // above zero
    std::string day;         // ISO
    std::string description, info1;
};

// Books the payment: the operation, its entry (cash: the desk the booking
// scheme of the state's account gives the pupil's group, else the logged-in
// operator's own desk, debited, and the KP numbered) and the schedule's
// ZAPLACONO; the new ID_OPERACJA. Refuses a state that is not the pupil's or
// not active.
std::int64_t BookPupilPayment(Context& ctx, const PupilPayment& payment);

// Spreads what settles the state over its schedule again (after its rows
// were replaced).
void SpreadPayments(Context& ctx, std::int64_t state);

struct StateFigures
{
    Grosze owed = 0;        // schedule and arrears booked
    Grosze due = 0;         // the part of owed due by the day
    Grosze settled = 0;     // payments and write-offs
    Grosze arrears = 0;     // due by the day and unsettled
    std::string arrearsDay; // ISO day of the oldest unsettled due item, "" without
    Grosze overpaid = 0;    // settled beyond everything owed
    Grosze next = 0;        // unsettled part of the first item after the day
    std::string nextDay;    // ISO, "" without
    Grosze remaining() const { return owed - settled; }
};
// The figures of a pupil's settlement state on an ISO day.
StateFigures ReadStateFigures(Context& ctx, std::int64_t state, const std::string& day);
// The same as the state stood at the end of the day: the arrears booked and
// the operations dated after it not counted.
StateFigures ReadStateFiguresAsOf(Context& ctx, std::int64_t state, const std::string& day);

// One thing a pupil's settlement state owes, with what settles of it.
struct OwedItem
{
    std::string day;            // ISO
    std::int64_t row = 0;       // ID_TERMINARZ of a schedule row, 0 for booked arrears
    std::int64_t operation = 0; // ID_OPERACJA of booked arrears, 0 for a schedule row
    std::string text;           // the row's or the operation's description
    Grosze amount = 0;
    Grosze settled = 0;
    bool paidOut = false; // a payout no payment covers any more
};
// What the state owes, oldest first, with payments and write-offs spread
// over it as SpreadPayments spreads them; overpaid gets what is left over.
std::vector<OwedItem> ReadOwedItems(Context& ctx, std::int64_t state, Grosze* overpaid = nullptr);

// Books one entry: debit (Wn) and credit (Ma) states, either may be 0; the
// states' SALDO follow (Wn up, Ma down).
void BookEntry(Context& ctx, std::int64_t operation, const std::string& day, std::int64_t debit,
               std::int64_t credit, Grosze amount, const std::string& text);

} // namespace szk::engine
