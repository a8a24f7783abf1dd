// The operator's reminders due at a date, shown in a printout "Informacje";
// nothing is shown when none is due.
#pragma once

class wxDateTime;
class wxWindow;

namespace szk
{
void ShowNoticesForDate(wxWindow* parent, const wxDateTime& when);
// The reminders due now; run once after log-in.
void ShowTodaysNotices(wxWindow* parent);
// A person's reminders, after the person's page is shown; nothing when none.
void ShowPersonNotices(wxWindow* parent, long client);
} // namespace szk
