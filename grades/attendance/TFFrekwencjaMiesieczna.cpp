/*
 * Manages the monthly attendance lists of one group and period. Adding first asks
 * TMonthlyAttendanceRules which months are possible, and editing and deleting first ask it whether
 * the list is still open. The percentages themselves are handled by TFFrekwencjaMiesGrupa, and the
 * rows are read again after a confirmed dialog or a successful delete.
 */
#include "grades/attendance/TFFrekwencjaMiesieczna.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/AttendanceCommands.h"
#include "grades/attendance/TFFrekwencjaMiesGrupa.h"
#include "grades/attendance/TMonthlyAttendanceRules.h"
#include "lists/TListaToolBar.h"

#include <wx/msgdlg.h>

namespace szk
{
// Works on the text of one cell, so the recordset keeps its raw values. A date in February shows
// as "luty", and an unreadable date gives an empty cell without reaching MonthName's error
// message.
wxString FormatMonthlyListCell(const wxString& field, const wxString& value)
{
    if (field == "DATA")
    {
        const wxDateTime day = ParseDate(value);
        return day.IsValid() ? MonthName(int(day.GetMonth()) + 1) : wxString();
    }
    if (field == "PARINT")
        return value == "1" ? wxString(_(L"Naliczone opłaty")) : wxString();
    return value;
}

TFFrekwencjaMiesieczna::TFFrekwencjaMiesieczna(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : AttendanceListsWindow(parent, id, title, pos, size, style, kMonthlyAttendanceListType)
{
    toolbar->ShowPreviewTool(true);
    TFFrekwencjaMiesieczna::GetColumns();
}

void TFFrekwencjaMiesieczna::GetColumns()
{
    list->SetCellFormatter(&FormatMonthlyListCell);
    list->SetColumns("DATA,PARINT");
    list->SetColumnWidths("DATA:100,PARINT:400");
    list->SetColumnCaptions(_(L"DATA:Miesiąc,PARINT:Informacja"));
}

void TFFrekwencjaMiesieczna::Add()
{
    // Month 0 leaves the choice to the rules: one month under a lock day, otherwise the open
    // months of the semester.
    TMonthlyAttendanceRules rules(groupId, periodCode, 0);
    switch (rules.CandidateMonths())
    {
    case kCandidatesNone:
        wxMessageBox(
            _(L"Brak możliwości dodania listy frekwencji - listy frekwencji na wszystkie miesiące są "
              L"już utworzone"),
            _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    case kCandidatesListExists:
        // This result arises just for the single month set by the lock day, so GetMonth names the
        // list that is in the way.
        wxMessageBox(_(L"Lista frekwencji na miesiąc ") + MonthName(rules.GetMonth()) + _(L" już istnieje"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    case kCandidatesReady:
        break;
    // A failed request ends the action with no further message from here.
    default:
        return;
    }
    TFFrekwencjaMiesGrupa dialog(this, wxID_ANY, wxEmptyString);
    // Must come before Load, which refuses a new list when no months were offered.
    dialog.SetMonths(rules.GetCandidateMonths());
    if (!dialog.Load(0, groupId, periodCode))
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFFrekwencjaMiesieczna::Edit()
{
    const long listId = list->GetSelectedId();
    TMonthlyAttendanceRules rules;
    // Anything but open refuses the edit, including a header that couldn't be read. With lock day
    // 0 the answer is open without a request.
    if (rules.LockState(listId) != kAttendanceListOpen)
    {
        wxMessageBox(_(L"Brak możliwości edycji wybranej listy frekwencji"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TFFrekwencjaMiesGrupa dialog(this, wxID_ANY, wxEmptyString);
    // Group and period are 0 because Load takes them from the stored list.
    if (!dialog.Load(listId, 0, 0))
        return;
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFFrekwencjaMiesieczna::View()
{
    // No lock test is made, so a locked month can still be looked at.
    TFFrekwencjaMiesGrupa dialog(this, wxID_ANY, wxEmptyString);
    if (!dialog.Load(list->GetSelectedId(), 0, 0))
        return;
    // Comes after Load, which builds the grid contents and sets the state of the month choice.
    MakeWindowReadOnly(&dialog);
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFFrekwencjaMiesieczna::Delete()
{
    // The id is taken once, so the lock test and the purge after the question concern the same
    // list.
    const long listId = list->GetSelectedId();
    TMonthlyAttendanceRules rules;
    // A locked month is kept as it is, as the engine keeps it.
    if (rules.LockState(listId) != kAttendanceListOpen)
    {
        wxMessageBox(_(L"Brak możliwości usunięcia wybranej listy frekwencji"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (wxMessageBox(_(L"Czy usunąć dane frekwencji dla wybranego miesiąca?"), _(L"Pytanie"),
                     wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (query.ExecuteWrite(AttendanceListPurgeCommand(listId)))
        list->Requery(true, false);
}
} // namespace szk
