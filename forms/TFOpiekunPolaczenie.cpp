/*
 * Lets the operator pick a ward and a kind of link, then stores the connection to a guardian that
 * the caller has set. SetGuardian and SetWard keep the ids and show the names read for them; the
 * ids, not the shown texts, are what gets saved. OK runs Save, and the dialog closes only when
 * that succeeds.
 */
#include "forms/TFOpiekunPolaczenie.h"

#include "controls/wxComboBoxId.h"
#include "forms/GuardianLinkKinds.h"
#include "lists/TFWybWychowanekPelny.h"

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
// The returned sizer takes the static box with it once it is added to the dialog's sizer. The
// controls placed in it are children of the dialog, not of the box.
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

wxBEGIN_EVENT_TABLE(TFOpiekunPolaczenie, wxDialog)
    EVT_BUTTON(TFOpiekunPolaczenie::ChooseWardId, TFOpiekunPolaczenie::OnChooseWard)
    EVT_BUTTON(wxID_OK, TFOpiekunPolaczenie::OnOk)
wxEND_EVENT_TABLE()

TFOpiekunPolaczenie::TFOpiekunPolaczenie(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                         const wxSize& size)
    : wxDialog(parent, id, _(L"Opiekun - połączenie"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    wxSizer* guardian = SZK_LOCAL::Group(this, _(L"Opiekun"));
    // The underscores give the label a width before SetSizerAndFit measures the window;
    // SetGuardian replaces them once a name is found.
    guardianLabel = new wxStaticText(this, wxID_ANY, wxString('_', 44));
    guardian->Add(guardianLabel, 0, wxALL, 10);
    sizer->Add(guardian, 0, wxEXPAND | wxALL, 5);

    wxSizer* ward = SZK_LOCAL::Group(this, _(L"Wychowanek"));
    ward->Add(new wxButton(this, ChooseWardId, _(L"Wybór")), 0, wxALIGN_CENTER_VERTICAL);
    wardField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    wardField->SetMinSize(wxSize(250, -1));
    ward->Add(wardField, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    sizer->Add(ward, 0, wxEXPAND | wxALL, 5);

    wxSizer* kind = SZK_LOCAL::Group(this, _(L"Rodzaj"));
    kindList = new wxComboBoxId(this, wxID_ANY);
    kindList->SetMinSize(wxSize(250, -1));
    FillGuardianLinkKinds(*kindList);
    kind->Add(kindList, 1);
    sizer->Add(kind, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(sizer);
    Centre();
}

// The id is kept even when no name comes back; the label then keeps its earlier text.
void TFOpiekunPolaczenie::SetGuardian(long guardianClientId)
{
    guardianId = guardianClientId;
    if (const wxString name = GuardianLinkPersonName(guardianId, kGuardianPersonKind); !name.empty())
        guardianLabel->SetLabel(name);
}

// A zero id does not clear an earlier choice: with ward 15 set, SetWard(0) keeps 15 and reads that
// name again. An empty name leaves the field as it was.
void TFOpiekunPolaczenie::SetWard(long wardClientId)
{
    if (wardClientId != 0)
        wardId = wardClientId;
    if (const wxString name = GuardianLinkPersonName(wardId); !name.empty())
        wardField->SetValue(name);
}

void TFOpiekunPolaczenie::OnChooseWard(wxCommandEvent&)
{
    TFWybWychowanekPelny search(this);
    if (search.ShowModal() == wxID_OK)
        SetWard(search.selectedId);
}

// Without a ward nothing is sent and the operator is told why. Otherwise the result of
// SaveGuardianLink decides whether OnOk may close the dialog.
bool TFOpiekunPolaczenie::Save()
{
    if (wardId == 0)
    {
        SZK_LOCAL::ShowError(this, _(L"Wychowanek nie został wybrany"));
        return false;
    }
    return SaveGuardianLink(this, wardId, guardianId, *kindList);
}

// The event is not skipped, so a failed Save leaves the dialog open with its entries intact.
void TFOpiekunPolaczenie::OnOk(wxCommandEvent&)
{
    if (Save())
        EndModal(wxID_OK);
}
} // namespace szk
