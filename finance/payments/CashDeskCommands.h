// The cash operations of the main window: the choice of the current cash
// desk ("Operacje kasowe"), other income into it and payouts from it.
#pragma once

namespace szk
{
class MainWindowHost;

void ChooseCashDesk(MainWindowHost& host);
void BookCashIncome(MainWindowHost& host);
void BookCashPayout(MainWindowHost& host);
} // namespace szk
