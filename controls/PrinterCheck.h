// A print is started only when a printer answers: the toolkit's print
// operation waits without end for a print service that is not there.
#pragma once

class wxWindow;

namespace szk
{
// True when the print service lists a printer within a short wait;
// otherwise the operator is told and false comes back. Through the print
// dialog any printer will do, "Print to File" among them; a print without
// the dialog needs a real one (the toolkit does not print to a file
// unasked and waits for one without end).
bool PrinterAvailable(wxWindow* parent, bool withDialog = true);
} // namespace szk
