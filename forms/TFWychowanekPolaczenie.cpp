#include "forms/TFWychowanekPolaczenie.h"

#include "controls/wxComboBoxId.h"
#include "forms/GuardianLinkKinds.h"
#include "lists/TFWybOpiekunPelny.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxSizer* Group(wxWindow* parent, const wxString& caption)
{
    return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, caption), wxHORIZONTAL);
}

void ShowError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}
} // namespace SZK_LOCAL
} // namespace

wxBEGIN_EVENT_TABLE(TFWychowanekPolaczenie, wxDialog)
    EVT_BUTTON(TFWychowanekPolaczenie::ChooseGuardianId, TFWychowanekPolaczenie::OnChooseGuardian)
    EVT_BUTTON(wxID_OK, TFWychowanekPolaczenie::OnOk)
wxEND_EVENT_TABLE()

TFWychowanekPolaczenie::TFWychowanekPolaczenie(wxWindow* parent, wxWindowID id, const wxString&,
                                               const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, _(L"Wychowanek - połączenie"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* grid = new wxFlexGridSizer(4, 1, 0, 0);
    grid->AddGrowableCol(0);

    wxSizer* ward = SZK_LOCAL::Group(this, _(L"Wychowanek"));
    wardLabel = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    ward->Add(wardLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 10);
    grid->Add(ward, 1, wxEXPAND | wxALL, 5);

    wxSizer* guardian = SZK_LOCAL::Group(this, _(L"Opiekun"));
    guardian->Add(new wxButton(this, ChooseGuardianId, _(L"Wybór")), 0, wxALIGN_CENTER_VERTICAL);
    guardianField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    guardianField->SetMinSize(wxSize(250, -1));
    guardian->Add(guardianField, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(guardian, 1, wxEXPAND | wxALL, 5);

    wxSizer* kind = SZK_LOCAL::Group(this, _(L"Rodzaj"));
    kindList = new wxComboBoxId(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY, wxDefaultValidator, "comboBox");
    kindList->SetMinSize(wxSize(250, -1));
    FillGuardianLinkKinds(*kindList);
    kind->AddStretchSpacer();
    kind->Add(kindList, 0);
    kind->AddStretchSpacer();
    grid->Add(kind, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    grid->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(grid);
    Layout();
    Centre(wxBOTH);
}

void TFWychowanekPolaczenie::SetWard(long wardClientId)
{
    wardId = wardClientId;
    if (const wxString name = GuardianLinkPersonName(wardId); !name.empty())
        wardLabel->SetLabel(name);
}

void TFWychowanekPolaczenie::SetGuardian(long guardianClientId)
{
    if (guardianClientId != 0)
        guardianId = guardianClientId;
    if (const wxString name = GuardianLinkPersonName(guardianId, kGuardianPersonKind); !name.empty())
        guardianField->SetValue(name);
}

void TFWychowanekPolaczenie::OnChooseGuardian(wxCommandEvent&)
{
    TFWybOpiekunPelny search(this);
    if (search.ShowModal() == wxID_OK)
        SetGuardian(search.GetSelectedId());
}

bool TFWychowanekPolaczenie::Save()
{
    if (guardianId == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Opiekun nie został wybrany"));
        return false;
    }
    return SaveGuardianLink(this, wardId, guardianId, *kindList);
}

void TFWychowanekPolaczenie::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
