// The rules of the accounting windows as plain functions: the statement
// commands of the six statements of financial operations, the payout's
// preset and limits, and the school-year key of a choice item.
#pragma once
#include "core/MoneyText.h"
#include <wx/arrstr.h>
#include <wx/string.h>

namespace szk
{
enum class OperationStatement
{
    Operations,        // all operations, one row each
    OperationSums,     // sums of operations
    PaymentPayoutSums, // sums of cash payments, transfer payments and payouts
    Payments,          // cash payments
    TransferPayments,  // transfer payments
    Payouts            // payouts
};

// What the statement dialog gave: one date (operator's format) or a range
// whose ends may be empty, the group (0: none), the operator (0: none), the
// statement mode TRYB and the account number ("" for all).
struct StatementChoice
{
    bool range = false;
    wxString date, from, to;
    long category = 0, operatorId = 0, mode = 2;
    wxString account;
};

wxString OperationStatementCommand(OperationStatement statement, const StatementChoice& choice);

// The amount a payout starts with: the pupil's overpayment, nothing when
// there is none.
Grosze PayoutPreset(Grosze overpaid);

enum class PayoutAmountCheck
{
    NotAboveZero,     // refused
    AboveOverpayment, // refused: only what was paid beyond the dues goes back
    WithinOverpayment
};
PayoutAmountCheck CheckPayoutAmount(Grosze amount, Grosze overpaid);

// The school year of a choice item: "" for "Bieżący", "2005" for
// "2005/2006", "2005_2" for "2005/2006 semestr 2".
wxString SchoolYearKeyOfItem(const wxString& item);
// The fixed choice: "Bieżący", then every school year from the current one
// (a key, "2026" or "2026_1") down to 2005/2006.
wxArrayString FixedSchoolYearItems(const wxString& currentYear);
} // namespace szk
