/*
 * Asks what to fill in and for whom through three tick boxes, whose state the getters read
 * straight from the controls. The caller must therefore read the answers while the dialog still
 * exists, and only after wxID_OK.
 */
#include "grades/certificate/TFOcenyWypelnij.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace szk
{
TFOcenyWypelnij::TFOcenyWypelnij(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style | wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    grades = new wxCheckBox(this, wxID_ANY, _("Oceny"));
    grades->SetMinSize(wxSize(300, 13));
    // Both kinds of data start ticked and the limit to one person does not, so a plain Ok fills
    // everything for everybody.
    grades->SetValue(true);
    extraData = new wxCheckBox(this, wxID_ANY, _("Dane dodatkowe"));
    extraData->SetValue(true);
    selectedOnly = new wxCheckBox(this, wxID_ANY, _("Tylko dla wybranej osoby"));
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    ok->Bind(wxEVT_BUTTON, &TFOcenyWypelnij::OnOk, this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (wxCheckBox* box : {grades, extraData, selectedOnly})
        column->Add(box, 0, wxALL, 10);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(column);
    Centre();
}

bool TFOcenyWypelnij::GetGrades() const
{
    return grades->GetValue();
}

bool TFOcenyWypelnij::GetExtraData() const
{
    return extraData->GetValue();
}

bool TFOcenyWypelnij::GetSelectedOnly() const
{
    return selectedOnly->GetValue();
}

void TFOcenyWypelnij::OnOk(wxCommandEvent&)
{
    // The limit to one person is not an action in itself: with only that box ticked the message
    // appears and the dialog stays open.
    if (!GetGrades() && !GetExtraData())
    {
        wxMessageBox(_(L"Nie została wybrana żadna akcja"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    EndModal(wxID_OK);
}
} // namespace szk
