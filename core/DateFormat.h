// Date texts in the operator's date format.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
// "%d-%m-%Y" when SessionDateFormat is "dd-mm-yyyy", otherwise "%Y-%m-%d".
wxString FormatDate(const wxDateTime& date);
// Either format, chosen by the third character; invalid when unreadable.
wxDateTime ParseDate(const wxString& text);
// A day in either format, a time after it kept, in the operator's format;
// any other text as it stands.
wxString FormatDayText(const wxString& text);
// The same with a time "%H:%M" after the date.
wxDateTime ParseDateTime(const wxString& text);
// Only the session format, the whole text (spaces around it aside); true
// when it held a complete, existing date.
bool ParseSessionDate(wxDateTime& date, const wxString& text);
// A date in the session format with every digit typed ("2026-12-20", not
// "2026-12-2"): one that typing further would not change.
bool IsWholeSessionDate(const wxString& text);
// A date as a user may type it: the session format or the other one, with
// "-", "." or "/" between its parts and the year in full, or eight digits
// in the session format's order ("30112026", "20261130").
bool ParseTypedDate(wxDateTime& date, const wxString& text);
// A typed date with every digit there (ten characters, or eight digits),
// read by ParseTypedDate.
bool IsWholeTypedDate(const wxString& text);
// Both texts read by ParseDate give the same day (either format).
bool IsSameDateText(const wxString& a, const wxString& b);
// A day as lists show it, in either format ("20-12-2026", "2026-12-20"),
// with or without a time "HH:MM" or "HH:MM:SS" after a space: true with
// the number YYYYMMDDhhmmss in key, which orders such texts as days.
bool DaySortKey(const wxString& text, long long& key);
} // namespace szk
