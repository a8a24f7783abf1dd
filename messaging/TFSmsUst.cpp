/*
 * Puts two panels, the gateways and their assignments, on the pages of one window. The constructor
 * only builds it; the caller runs Load separately to read the data.
 */
#include "messaging/TFSmsUst.h"

#include "messaging/TPSmsInterfejs.h"
#include "messaging/TPSmsIntfJedn.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
TFSmsUst::TFSmsUst(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Ustawienia SMS"));
    notebook = new wxNotebook(this, wxID_ANY);
    // Returns the panel with its own type, so the members need no cast.
    const auto page = [this](auto* panel, const wxString& caption)
    {
        notebook->AddPage(panel, caption);
        return panel;
    };
    gateways = page(new TPSmsInterfejs(notebook), _(L"Interfejs"));
    assignments = page(new TPSmsIntfJedn(notebook), _(L"Interfejs-jednostka"));
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(notebook, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxButton(this, wxID_CANCEL, _(L"Zamknij")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(grid);
    SetSize(720, 560);
    Centre(wxBOTH);
    notebook->SetSelection(0);
}

bool TFSmsUst::Load()
{
    // The assignments are read only when the gateways were, so a first failure ends the load.
    return gateways->Requery(true, false) && assignments->Load();
}
} // namespace szk
