/*
 * Wraps the definitions list in a modal dialog that yields one definition id. SelectDefinition is
 * the usual way in: it loads the list, runs the dialog and reads the selection. The OK button and
 * a double click both end with wxID_OK, but the button first checks that a row is selected.
 */
#include "reports/definitions/TFWybDefRapIlosci.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "lists/TPanelOkCancel.h"
#include "reports/definitions/TFDefRapIlosciLista.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kListId = 7;
} // namespace SZK_LOCAL
} // namespace

TFWybDefRapIlosci::TFWybDefRapIlosci(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    panel = new TFDefRapIlosciLista(this);
    auto* buttons = new TPanelOkCancel(this);
    SetTitle(_(L"Wybór definicji raportu"));
    SetSize(640, 480);
    panel->HideCloseButton();
    auto* grid = new wxFlexGridSizer(2, 1, 0, 0);
    // Extra height goes to the list row; the button row keeps its own height.
    grid->AddGrowableRow(0);
    grid->AddGrowableCol(0);
    grid->Add(panel, 1, wxEXPAND);
    grid->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(grid);
    Layout();
    CentreOnParent();
    // OnOk does not skip the event, so the dialog's default OK handling cannot close it without a
    // selection.
    Bind(wxEVT_BUTTON, &TFWybDefRapIlosci::OnOk, this, wxID_OK);
    // A double click chooses at once.
    panel->GetList()->Bind(wxEVT_LIST_ITEM_ACTIVATED,
                           [this](wxListEvent&) { EndDialogWith(*this, wxID_OK); });
}

long TFWybDefRapIlosci::SelectDefinition(wxWindow* parent)
{
    // The chooser lives on the stack, so the id is read before it goes; a failed load returns 0
    // without showing the dialog.
    TFWybDefRapIlosci chooser(parent);
    if (!chooser.LoadList() || chooser.ShowModal() != wxID_OK)
        return 0;
    return chooser.GetSelectedId();
}

bool TFWybDefRapIlosci::LoadList()
{
    return panel->Requery(true, false);
}

long TFWybDefRapIlosci::GetSelectedId() const
{
    return panel->GetList()->GetSelectedId();
}

void TFWybDefRapIlosci::OnOk(wxCommandEvent&)
{
    if (GetSelectedId() == 0)
    {
        wxMessageBox(_(L"Żadna linia nie została wybrana"), _(L"Błąd"), wxOK | wxICON_ERROR, this);
        return;
    }
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
