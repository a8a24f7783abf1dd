/*
 * Maps task status codes to display texts and to the change offered for each, and converts idle
 * time between minutes and text. Codes arrive as plain numbers and are cast to the enum; an
 * unknown one matches no case and reaches the return after the switch.
 */
#include "admin/server/MonitoredTaskStatus.h"

namespace szk
{
wxString MonitoredTaskStatusText(long code)
{
    switch (static_cast<MonitoredTaskStatus>(code))
    {
    case MonitoredTaskStatus::Active:
        return _("Aktywne");
    case MonitoredTaskStatus::Deleted:
        return _(L"Usunięte");
    case MonitoredTaskStatus::Off:
        return _(L"Wyłączone");
    case MonitoredTaskStatus::Alarm:
        return _("Alarm");
    }
    return wxString();
}

wxString MonitoredTaskListText(const wxString& code)
{
    if (code == "3")
        return MonitoredTaskStatusText(long(MonitoredTaskStatus::Off));
    if (code == "4")
        return MonitoredTaskStatusText(long(MonitoredTaskStatus::Alarm));
    return MonitoredTaskStatusText(long(MonitoredTaskStatus::Active));
}

bool MonitoredTaskChangeOf(long code, MonitoredTaskChange& out)
{
    switch (static_cast<MonitoredTaskStatus>(code))
    {
    case MonitoredTaskStatus::Active:
        out = {_(L"Wyłączenie zadania"), long(MonitoredTaskStatus::Off)};
        return true;
    // Deleted and switched-off tasks share one way back: both become active.
    case MonitoredTaskStatus::Deleted:
    case MonitoredTaskStatus::Off:
        out = {_(L"Włączenie zadania"), long(MonitoredTaskStatus::Active)};
        return true;
    case MonitoredTaskStatus::Alarm:
        out = {_("Zatwierdzenie alarmu"), long(MonitoredTaskStatus::Active)};
        return true;
    }
    return false;
}

wxString IdleMinutesText(long minutes)
{
    // At least two digits each: 125 gives "02:05", 6000 gives "100:00".
    return wxString::Format("%.2ld:%.2ld", minutes / 60, minutes % 60);
}

long IdleMinutesOf(const wxString& text)
{
    if (text.empty())
        return 0;
    long hours = 0, minutes = 0;
    // Without a colon the whole text counts as hours: "90" gives 5400 minutes. A part that is not
    // a number counts as 0.
    if (!text.BeforeFirst(':').ToLong(&hours))
        hours = 0;
    if (!text.AfterFirst(':').ToLong(&minutes))
        minutes = 0;
    return hours * 60 + minutes;
}
} // namespace szk
