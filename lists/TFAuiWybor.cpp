/*
 * Shows a list page above a button panel and ends with OK once a row is chosen. CreateLayout uses
 * the page at once, so SetPage has to come first; LoadList then queries the rows. OK checks for a
 * selected row, while activating a row ends the dialog directly, and menu commands in two id
 * ranges are handed down to the page.
 */
#include "lists/TFAuiWybor.h"

#include "controls/wxXmlVirtListCtrl.h"
#include "lists/TPAuiLista.h"
#include "lists/TPanelOkCancel.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFAuiWybor, wxDialog)
    EVT_BUTTON(wxID_OK, TFAuiWybor::OnOk)
    EVT_MENU_RANGE(10000, 12000, TFAuiWybor::ForwardPageCommand)
    EVT_MENU_RANGE(15000, 17000, TFAuiWybor::ForwardPageCommand)
wxEND_EVENT_TABLE()

TFAuiWybor::TFAuiWybor(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

void TFAuiWybor::CreateLayout()
{
    buttons = new TPanelOkCancel(this);
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    grid->Add(page, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    SetSizerAndFit(grid);
    Layout();
    Centre(wxBOTH);
    page->activationSuppressed = true;
    ConnectActivation();
}

void TFAuiWybor::ConnectActivation()
{
    // The list's id is the page's base plus 7, so a base of 10000 gives 10007; a base of 0
    // connects nothing.
    if (page->GetIdBase() != 0)
        Bind(wxEVT_LIST_ITEM_ACTIVATED, &TFAuiWybor::OnItemActivated, this, page->GetIdBase() + 7);
}

bool TFAuiWybor::LoadList()
{
    return page->Requery(true, true);
}

// Returns 0 for no page, no list or no selected row, which is what OnOk tests; the index is
// checked before the id is asked for.
long TFAuiWybor::GetSelectedRow() const
{
    wxXmlVirtListCtrl* list = page ? page->GetList() : nullptr;
    if (!list || list->GetSelectedIndex() < 0)
        return 0;
    return list->GetSelectedId();
}

void TFAuiWybor::OnOk(wxCommandEvent&)
{
    if (GetSelectedRow() != 0)
    {
        EndModal(wxID_OK);
        return;
    }
    wxMessageBox(_("Żadna linia nie została wybrana"), _("Błąd"), wxOK | wxICON_WARNING, this);
}

void TFAuiWybor::OnItemActivated(wxListEvent&)
{
    EndModal(wxID_OK);
}

void TFAuiWybor::ForwardPageCommand(wxCommandEvent& event)
{
    // A command the page does not handle comes back up here: forward once.
    if (forwarding || !page)
    {
        event.Skip();
        return;
    }
    forwarding = true;
    page->GetWindow()->GetEventHandler()->ProcessEvent(event);
    forwarding = false;
}
} // namespace szk
