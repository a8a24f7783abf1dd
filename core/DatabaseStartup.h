// Opening the database, and the day-closing date dialog as the shell's
// day closing reaches it.
#pragma once
#include "core/LateBound.h"
#include <wx/string.h>

class wxWindow;

namespace szk
{
// Each output may be null; they are changed only when connection details are
// asked for.
bool OpenDatabase(wxString* macAddress = nullptr, wxString* ipAddress = nullptr,
                  wxString* computerName = nullptr);
// Day-closing date dialog (the controls folder fills it): the entered date,
// or empty when cancelled.
using DayClosingDateAsker = LateBound<wxString(wxWindow* parent)>;
DayClosingDateAsker& DayClosingDateHook();
} // namespace szk
