/*
 * Edits the additional data of one row in a form inside a dialog. SetData loads the form and must
 * come before the dialog is shown; Ok then goes through Accept, which validates, stores and lets
 * OnOk close the window.
 */
#include "grades/certificate/TFOcenyDodDane.h"
#include "grades/certificate/TPOcenyDodDane.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
TFOcenyDodDane::TFOcenyDodDane(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size,
               style | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    form = new TPOcenyDodDane(this, wxID_ANY);
    form->SetMinSize(wxSize(800, 600));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    ok->Bind(wxEVT_BUTTON, &TFOcenyDodDane::OnOk, this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(form, 1, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre();
}

void TFOcenyDodDane::SetData(TEngineRecordset& rows, int listType)
{
    // The list type is set before the row is loaded, and the sizes are fitted last, when the form
    // is filled.
    form->SetListType(listType);
    form->LoadFromRow(rows);
    form->FitToContents();
    Fit();
    Centre();
}

bool TFOcenyDodDane::Accept()
{
    // A failed check returns before StoreToRecord, so refused entries are not written to the row.
    if (!form->Validate())
        return false;
    form->StoreToRecord();
    return true;
}

void TFOcenyDodDane::OnOk(wxCommandEvent&)
{
    if (Accept())
        EndModal(wxID_OK);
}
} // namespace szk
