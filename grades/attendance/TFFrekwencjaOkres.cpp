/*
 * Manages the daily attendance lists of one group and period. Adding and editing share EditList,
 * which opens TFFrekwencjaGrupa and reads the rows again after OK; deleting asks first and then
 * purges the selected list. Group and period are the shared state behind both the dialog and the
 * print command.
 */
#include "grades/attendance/TFFrekwencjaOkres.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/AttendanceCommands.h"
#include "grades/attendance/TFFrekwencjaGrupa.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
TFFrekwencjaOkres::TFFrekwencjaOkres(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : AttendanceListsWindow(parent, id, title, pos, size, style, kDailyAttendanceListType)
{
    toolbar->ShowPrintTool(true);
    TFFrekwencjaOkres::GetColumns();
}

void TFFrekwencjaOkres::GetColumns()
{
    list->SetColumnCaptions(L"DATA:Data,OPIS:Opis");
    list->SetColumns("DATA,OPIS");
    list->SetColumnWidths("DATA:100,OPIS:400");
}

// An id of 0 means a new day, as Add passes it. The dialog also receives the recordset of the
// lists shown here.
void TFFrekwencjaOkres::EditList(long listId)
{
    TFFrekwencjaGrupa dialog(this, wxID_ANY, wxEmptyString);
    if (!dialog.Load(listId, groupId, periodCode, list->GetRecordset()))
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFFrekwencjaOkres::Add()
{
    EditList(0);
}

void TFFrekwencjaOkres::Edit()
{
    EditList(list->GetSelectedId());
}

void TFFrekwencjaOkres::Delete()
{
    if (wxMessageBox(_(L"Czy usunąć dane frekwencji dla wybranej daty?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The rows are read again just when the purge succeeded; a refused one leaves the display as
    // it was.
    if (query.ExecuteWrite(AttendanceListPurgeCommand(list->GetSelectedId())))
        list->Requery(true, false);
}

// Fills command and sends nothing itself. It covers the whole group and period, whichever row is
// selected.
void TFFrekwencjaOkres::BuildPrintCommand()
{
    command = FormatCommand("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\"/>",
                            groupId, periodCode);
}
} // namespace szk
