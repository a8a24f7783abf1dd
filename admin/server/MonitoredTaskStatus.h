// Status codes of a monitored task, their texts and the one change each
// status offers.
#pragma once
#include <wx/string.h>

namespace szk
{
enum class MonitoredTaskStatus : long
{
    Active = 1,
    Deleted = 2,
    Off = 3,
    Alarm = 4,
};

// "Aktywne", "Usunięte", "Wyłączone", "Alarm"; empty for another code.
wxString MonitoredTaskStatusText(long code);
// The states list's word: "Wyłączone" for "3", "Alarm" for "4", else "Aktywne".
wxString MonitoredTaskListText(const wxString& code);

struct MonitoredTaskChange
{
    wxString operation;
    long target = 0;
};
// The operation offered for a status and the status it sends; false for a
// code outside the four.
bool MonitoredTaskChangeOf(long code, MonitoredTaskChange& out);

// Minutes as "hh:mm" (the hours may take more digits); "02:05" -> 125, an
// empty text 0.
wxString IdleMinutesText(long minutes);
long IdleMinutesOf(const wxString& text);
} // namespace szk
