// Closing the day and the start-up steps after log-in.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// Closes the day on the date (session date format) in the background.
bool CloseDay(const wxString& date, wxWindow* mainWindow);
// Update check, dictionaries, recruitment lists and the day-closing rule;
// false stops the main window's initialisation.
bool StartupSequence(wxWindow* mainWindow);
// The operator's day closing: asks the date (DayClosingDateHook), then
// CloseDay; false when cancelled or failed.
bool CloseDayOnCommand(wxWindow* mainWindow);
} // namespace szk
