/*
 * Puts three list panels, for accounts, group assignments and operator assignments, on the pages
 * of one notebook. The constructor only builds the pages; LoadPages fills them, and
 * RefreshAssignmentPages repeats the reading for the last two.
 */
#include "admin/dictionaries/TFMailUst.h"

#include "admin/dictionaries/TPMailKonto.h"
#include "admin/dictionaries/TPMailKontoGrupy.h"
#include "admin/dictionaries/TPMailKontoOperatorzy.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A notebook page holding one list panel that grows with it.
template <class Panel> Panel* AddPage(wxNotebook* notebook, const wxString& caption)
{
    // Panel must offer a constructor with these six arguments. The notebook owns the page and the
    // page owns the panel, so neither is deleted by hand.
    auto* page = new wxPanel(notebook);
    auto* panel = new Panel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    page->SetSizer(sizer);
    notebook->AddPage(page, caption);
    return panel;
}
} // namespace SZK_LOCAL
} // namespace

TFMailUst::TFMailUst(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    notebook = new wxNotebook(this, wxID_ANY);
    accounts = SZK_LOCAL::AddPage<TPMailKonto>(notebook, _("Konto"));
    groups = SZK_LOCAL::AddPage<TPMailKontoGrupy>(notebook, _("Konto - grupa"));
    operators = SZK_LOCAL::AddPage<TPMailKontoOperatorzy>(notebook, _("Konto - operator"));
    // With wxID_CANCEL the standard dialog handling closes the window, on Esc as well, so no
    // handler is bound.
    auto* close = new wxButton(this, wxID_CANCEL, _("Zamknij"));
    SetTitle(_("Ustawienia e-mail"));
    SetSize(800, 600);
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(notebook, 1, wxALL | wxEXPAND, 5);
    grid->Add(close, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizer(grid);
    Layout();
    Centre(wxBOTH);
    accounts->SetOwnerWindow(this);
}

bool TFMailUst::LoadPages()
{
    return accounts->Requery(true, false) && groups->Requery(true, false) && operators->Requery(true, false);
}

bool TFMailUst::RefreshAssignmentPages()
{
    // When the groups fail, the operators are not asked for and keep the rows they had.
    return groups->Requery(true, false) && operators->Requery(true, false);
}
} // namespace szk
