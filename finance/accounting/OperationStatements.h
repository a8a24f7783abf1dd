// The six statements of financial operations of the side tree: each asks
// the day or range and the account in TFRapOperacje and shows the engine's
// page in the main window's current page. Category 0: no group; operator
// 0: every operator.
#pragma once
#include "finance/accounting/AccountingRules.h"

namespace szk
{
class MainWindowHost;

void ShowOperationStatement(MainWindowHost& host, OperationStatement statement, long category,
                            long operatorId);
} // namespace szk
