// No button of a window but those that leave it (Anuluj, Zamknij, Nie)
// goes on while one of its date fields holds a text that reads as no
// date: the user is told and taken to the field, instead of the command
// running without the date or with the one shown before.
#pragma once

class wxWindow;

namespace szk
{
// Installs the process-wide check; once at start-up (again does nothing).
void InstallTypedDateCheck();
// Takes it away again.
void RemoveTypedDateCheck();
// Tells of the first date field under the window holding an unreadable
// text and puts the focus there; true when there was one.
bool RefuseUnreadDates(wxWindow* window);
} // namespace szk
