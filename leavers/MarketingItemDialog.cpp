/*
 * Gives small record dialogs a common frame. A derived class creates its controls, passes them to
 * LayOutRows, and implements Save, which calls EndSaved once the record is stored. OK runs Save
 * and does not close the dialog by itself.
 */
#include "leavers/MarketingItemDialog.h"

#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
MarketingItemDialog::MarketingItemDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(title);
    // The event is not skipped, so wxDialog's own OK handling does not run and a failed Save
    // leaves the dialog open. Save is called only on a click, when the derived object is complete.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); }, wxID_OK);
}

void MarketingItemDialog::LayOutRows(std::initializer_list<std::pair<const wchar_t*, wxWindow*>> rows)
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // The controls must already exist as children of this dialog; captions are translated here,
    // not by the caller.
    for (const auto& [caption, control] : rows)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation(caption)), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    SetSearchAccelerator(this);
}

void MarketingItemDialog::EndSaved(bool changed)
{
    // Shown before the dialog ends, so the dialog can still be the message's parent.
    wxMessageBox(changed ? _(L"Parametr został zmieniony") : _(L"Parametr został dodany"), _("Informacja"),
                 wxOK | wxICON_INFORMATION, this);
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
