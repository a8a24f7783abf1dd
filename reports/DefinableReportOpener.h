// The definable report from the side tree: the dialog, then its answer as a
// new list page "Raport".
#pragma once

class wxWindow;

namespace szk
{
class MainWindowHost;

void RunDefinableReport(MainWindowHost& host);
// The dialog for the parent made ahead, hidden, while the program idles (a
// page of reports is shown).
void MakeDefinableReportAhead(wxWindow* parent);
} // namespace szk
