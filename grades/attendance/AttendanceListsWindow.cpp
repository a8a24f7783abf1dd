/*
 * Common base of the windows that show one group's attendance lists in one period. Open settles
 * the group and period first, and the list command is then built from these fields and the type
 * fixed at construction, so they must be set before the list is queried.
 */
#include "grades/attendance/AttendanceListsWindow.h"

#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "grades/attendance/AttendanceCommands.h"

namespace szk
{
AttendanceListsWindow::AttendanceListsWindow(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style, int type)
    : ILista(parent, id, title, pos, size, style), listType(type)
{
    keyField = "ID_KL_LISTA";
    CreateLayout();
}

bool AttendanceListsWindow::Open(long group, long period)
{
    groupId = group;
    periodCode = period;
    // Without a period the engine is asked for the group's one; no date is sent with the question.
    if (periodCode == 0)
    {
        if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId)))
            return false;
        periodCode = query.GetFieldLong("ID_OKRES");
    }
    SetTitle(_("Ewidencja frekwencji - ") + FormatSchoolPeriod(periodCode));
    return Requery();
}

void AttendanceListsWindow::BuildListCommand()
{
    command = AttendanceListsCommand(groupId, periodCode, listType);
}
} // namespace szk
