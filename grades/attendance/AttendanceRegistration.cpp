/*
 * Ties four side-tree cases to the attendance windows. Two function templates do the opening, one
 * for windows that need a group and a period, the other for windows that need a group only, so
 * adding a window of either shape takes one more line. The group is read from the host each time a
 * case runs, not at registration, so the window follows the current choice.
 */
#include "grades/attendance/AttendanceRegistration.h"

#include "core/CommandRegistry.h"
#include "core/MainWindowHost.h"
#include "grades/attendance/TFFrekwencjaLista.h"
#include "grades/attendance/TFFrekwencjaMiesLista.h"
#include "grades/attendance/TFFrekwencjaMiesieczna.h"
#include "grades/attendance/TFFrekwencjaOkres.h"

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
long Group(const MainWindowHost& host)
{
    return host.GetCurrentRecord(CurrentRecord::Group);
}

// The lists of a period (0: the group's current one).
template <class Dialog> void ShowPeriodLists(MainWindowHost& host)
{
    Dialog dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    // When Open fails the dialog is dropped without being shown.
    if (dialog.Open(Group(host), 0))
        dialog.ShowModal();
}

// The periods that have lists.
template <class Dialog> void ShowPeriods(MainWindowHost& host)
{
    Dialog dialog(host.GetHostWindow(), wxID_ANY, wxEmptyString);
    if (dialog.Open(Group(host)))
        dialog.ShowModal();
}
} // namespace SZK_LOCAL
} // namespace

void RegisterAttendanceCommands(CommandRegistry& registry)
{
    registry.SetSideTreeCase(TreeGroupDailyAttendance, &SZK_LOCAL::ShowPeriodLists<TFFrekwencjaOkres>);
    registry.SetSideTreeCase(TreeGroupDailyAttendanceHistory, &SZK_LOCAL::ShowPeriods<TFFrekwencjaLista>);
    registry.SetSideTreeCase(TreeGroupMonthlyAttendance, &SZK_LOCAL::ShowPeriodLists<TFFrekwencjaMiesieczna>);
    registry.SetSideTreeCase(TreeGroupMonthlyAttendanceHistory,
                             &SZK_LOCAL::ShowPeriods<TFFrekwencjaMiesLista>);
}
} // namespace szk
