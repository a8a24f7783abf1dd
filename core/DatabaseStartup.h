// Opening the database, closing the day and the start-up steps after log-in.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// Each output may be null; they are changed only when connection details are
// asked for.
bool OpenDatabase(wxString* macAddress = nullptr, wxString* ipAddress = nullptr,
                  wxString* computerName = nullptr);
// Closes the day on the date (session date format) in the background.
bool CloseDay(const wxString& date, wxWindow* mainWindow);
// Update check, dictionaries, recruitment lists and the day-closing rule;
// false stops the main window's initialisation.
bool StartupSequence(wxWindow* mainWindow);

// Day-closing date dialog: the entered date, or empty when cancelled.
using DayClosingDateAsker = wxString (*)(wxWindow* parent);
extern DayClosingDateAsker DayClosingDateHook;
// The operator's day closing: asks the date, then CloseDay; false when
// cancelled or failed.
bool CloseDayOnCommand(wxWindow* mainWindow);
} // namespace szk
