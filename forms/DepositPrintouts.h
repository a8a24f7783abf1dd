// The printouts of deposited documents: the receipt of one deposit (taken in
// while it is held, given back once it has its return day) and the list of
// a person's deposits, filled by the engine and shown in the printout viewer.
#pragma once

class wxWindow;

namespace szk
{
void PrintDepositDocument(wxWindow* parent, long depositId);
void PrintPersonDeposits(wxWindow* parent, long clientId);
} // namespace szk
