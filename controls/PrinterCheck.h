// A print is started only when a printer answers: the toolkit's print
// operation waits without end for a print service that is not there.
#pragma once

class wxWindow;

namespace szk
{
// True when a printer of the print service is found within a short wait;
// otherwise the operator is told and false comes back.
bool PrinterAvailable(wxWindow* parent);
} // namespace szk
