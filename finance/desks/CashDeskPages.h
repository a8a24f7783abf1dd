// The pages of one cash desk: its state, its operations of today or of
// chosen days (in the current page) and its cash report (in the printout
// viewer). A desk is the own desk of the operator (deskState 0) or the
// additional desk of that account state. Every command carries the
// workstation's statement mode.
#pragma once

namespace szk
{
class MainWindowHost;

void ShowCashDeskState(MainWindowHost& host, long operatorId, long deskState);
void ShowCashDeskOperations(MainWindowHost& host, long operatorId, long deskState);
void ShowCashDeskOperationsForDates(MainWindowHost& host, long operatorId, long deskState);
void ShowCashDeskReport(MainWindowHost& host, long operatorId, long deskState);
} // namespace szk
