/*
 * Fills a list in a dialog from a table answer, passing three fields of each record to the list
 * control, which makes the row.
 */
#include "controls/TFLogList.h"

#include "controls/wxImportListCtrl.h"
#include "core/TEngineRecordset.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace szk
{
TFLogList::TFLogList(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? wxString(_("Log")) : title, pos, size, style)
{
    list = new wxImportListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxSUNKEN_BORDER);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(list, 1, wxEXPAND);
    grid->Add(new wxButton(this, wxID_CANCEL, _("Zamknij")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    SetSizer(grid);
    Layout();
    Centre();
}

void TFLogList::LoadResults(wxXmlNode* answer)
{
    TEngineRecordset rows(answer);
    // The list is not emptied first, so results of a second call are added to those already there.
    // An answer without records adds nothing.
    for (rows.First(); !rows.Eof(); rows.Next())
        list->AddResultRow(rows.GetField("DANE"), rows.GetField("WYNIK"), rows.GetField("OPIS"));
}

} // namespace szk
