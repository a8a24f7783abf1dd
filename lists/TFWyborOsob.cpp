/*
 * Puts a person list panel into a dialog with OK and Cancel buttons. The dialog keeps no data of
 * its own: loading, the selection text and the tick count are passed straight on to the panel,
 * which is a child window and so is destroyed with the dialog. The constructor requests no list,
 * so the opener calls LoadPersons itself.
 */
#include "lists/TFWyborOsob.h"
#include "lists/TPWyborOsob.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFWyborOsob::TFWyborOsob(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* caption = new wxStaticText(this, wxID_ANY, _(L"Wybierz osoby, których ma dotyczyć operacja"));
    panel = new TPWyborOsob(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // At least 450 x 400, wider when the tick tools and the status list ask for more.
    panel->SetMinSize(wxSize(std::max(450, panel->GetBestSize().x), 400));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_(L"Wybór osób"));

    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableCol(0);
    // Row 1 holds the panel, so it takes all extra height while the caption and the buttons keep
    // theirs.
    column->AddGrowableRow(1);
    column->Add(caption, 0, wxALL, 5);
    column->Add(panel, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre();
}

bool TFWyborOsob::LoadPersons(const wxString& commandFormat, long status)
{
    return panel->LoadPersons(commandFormat, status);
}

wxString TFWyborOsob::GetSelectionXml() const
{
    return panel->GetSelectionXml();
}

int TFWyborOsob::CountChecked() const
{
    return panel->GetCheckedCount();
}
} // namespace szk
