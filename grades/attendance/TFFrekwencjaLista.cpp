/*
 * Lists the school periods for which a group has daily attendance lists. Rows are keyed by period,
 * so the selected id is a period id: editing opens that period's lists with it, and printing asks
 * for the group's report with it. Lists are not added or deleted at this level, hence the two
 * hidden tools.
 */
#include "grades/attendance/TFFrekwencjaLista.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandText.h"
#include "grades/attendance/AttendanceCodes.h"
#include "grades/attendance/TFFrekwencjaOkres.h"
#include "lists/TListaToolBar.h"

namespace szk
{
TFFrekwencjaLista::TFFrekwencjaLista(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : ILista(parent, id, title, pos, size, style)
{
    keyField = "ID_OKRES";
    CreateLayout();
    toolbar->ShowPrintTool(true);
    // The class name is spelled out since a call from a constructor does not reach an override in
    // a derived class.
    TFFrekwencjaLista::GetColumns();
    toolbar->ShowAddTool(false, wxEmptyString);
    toolbar->ShowDeleteTool(false, wxEmptyString);
    SetTitle(_("Ewidencja frekwencji - okresy"));
}

bool TFFrekwencjaLista::Open(long group)
{
    groupId = group;
    return Requery();
}

// The engine answers the periods of the group's lists by name; no query text
// goes to it.
void TFFrekwencjaLista::BuildListCommand()
{
    command = FormatCommand("<FREKWENCJA TYP_AKCJI=\"OKRESY\" ID_KATEGORIA=\"%ld\" TYP=\"%d\"/>", groupId,
                            kDailyAttendanceListType);
}

void TFFrekwencjaLista::GetColumns()
{
    list->SetColumnCaptions(L"OKRES:Okres szkolny");
    list->SetColumns("OKRES");
    list->SetColumnWidths("OKRES:300");
}

void TFFrekwencjaLista::Edit()
{
    TFFrekwencjaOkres dialog(this, wxID_ANY, wxEmptyString);
    if (!dialog.Open(groupId, list->GetSelectedId()))
        return;
    // The periods are read again only after OK, as changes made inside may alter which ones have
    // lists.
    if (dialog.ShowModal() == wxID_OK)
        list->Requery(true, false);
}

void TFFrekwencjaLista::BuildPrintCommand()
{
    // This replaces the list query in the same command field; BuildListCommand writes that one
    // anew.
    command = FormatCommand("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPA\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\"/>",
                            groupId, list->GetSelectedId());
}
} // namespace szk
