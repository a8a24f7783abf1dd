/*
 * Shows one booking position for editing and gives its values back. The caller fills the fields
 * through the setters, runs the dialog modally and reads the getters after "Ok"; the controls
 * themselves are the only storage. The account is shown by name but returned as a number, the
 * other values pass through as text. OnOk is the gate that keeps the dialog open until both the
 * account and konto are acceptable.
 */
#include "finance/schemes/TFSchKsPoz.h"

#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"
#include "finance/schemes/BookingSchemeRules.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The drop-down stays editable, so a number can be typed as well as a constant picked.
wxComboBox* ConstantsCombo(wxWindow* parent)
{
    return new wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(130, -1),
                          AccountConstants(), wxCB_DROPDOWN);
}

void AddRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& caption, wxWindow* input, int border = 0)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, caption), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              5);
    grid->Add(input, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, border);
}
} // namespace SZK_LOCAL
} // namespace

TFSchKsPoz::TFSchKsPoz(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, _(L"Pozycja schematu księgowego"), wxDefaultPosition, wxDefaultSize)
{
    account = SZK_LOCAL::ConstantsCombo(this);
    konto = SZK_LOCAL::ConstantsCombo(this);
    remark = SZK_LOCAL::ConstantsCombo(this);
    text = new wxTextCtrl(this, wxID_ANY);
    text->SetMinSize(wxSize(200, -1));
    amount = new wxTextCtrl(this, wxID_ANY);
    wxArrayString sides;
    sides.Add("WN");
    sides.Add("MA");
    // Read-only, so the side can be only WN, MA or nothing.
    side = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1), sides,
                          wxCB_READONLY);
    description = new wxTextCtrl(this, wxID_ANY);
    description->SetMinSize(wxSize(200, -1));
    factor = new wxTextCtrl(this, wxID_ANY);

    auto* grid = new wxFlexGridSizer(8, 2, 0, 0);
    SZK_LOCAL::AddRow(this, grid, _("Rachunek"), account);
    SZK_LOCAL::AddRow(this, grid, _("Konto"), konto);
    SZK_LOCAL::AddRow(this, grid, _("Uwaga"), remark);
    SZK_LOCAL::AddRow(this, grid, _("Tresc"), text);
    SZK_LOCAL::AddRow(this, grid, _("Kwota"), amount);
    SZK_LOCAL::AddRow(this, grid, _("Strona"), side);
    SZK_LOCAL::AddRow(this, grid, _("Opis"), description, 10);
    SZK_LOCAL::AddRow(this, grid, _(L"Współczynnik"), factor);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
    SetSearchAccelerator(this);

    // The event is not skipped, so the dialog's default "Ok" handling does not run and OnOk alone
    // decides about closing. A menu command with the same id takes the same route.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// "-1" appears as USTAW_WN, an ordinary number as itself. GetRachunek reverses this.
void TFSchKsPoz::SetRachunek(const wxString& value)
{
    account->SetValue(AccountCodeName(value));
}

void TFSchKsPoz::SetKonto(const wxString& value)
{
    konto->SetValue(value);
}

void TFSchKsPoz::SetUwaga(const wxString& value)
{
    remark->SetValue(value);
}

void TFSchKsPoz::SetStrona(const wxString& value)
{
    // The search is case-sensitive. A text other than WN or MA is not found, which clears the
    // selection, and GetStrona then returns an empty string.
    side->SetSelection(side->FindString(value, true));
}

void TFSchKsPoz::SetTresc(const wxString& value)
{
    // ChangeValue, unlike SetValue, sends no text-changed event.
    text->ChangeValue(value);
}

void TFSchKsPoz::SetKwota(const wxString& value)
{
    amount->ChangeValue(value);
}

void TFSchKsPoz::SetOpis(const wxString& value)
{
    description->ChangeValue(value);
}

void TFSchKsPoz::SetWsp(const wxString& value)
{
    factor->ChangeValue(value);
}

// A typed constant name and its number give the same result: KN_ROZL and -4 both return -4.
long TFSchKsPoz::GetRachunek() const
{
    return AccountCodeValue(account->GetValue());
}

wxString TFSchKsPoz::GetKonto() const
{
    return konto->GetValue();
}

wxString TFSchKsPoz::GetUwaga() const
{
    return remark->GetValue();
}

wxString TFSchKsPoz::GetTresc() const
{
    return text->GetValue();
}

wxString TFSchKsPoz::GetKwota() const
{
    return amount->GetValue();
}

wxString TFSchKsPoz::GetStrona() const
{
    return side->GetSelection() == wxNOT_FOUND ? wxString() : side->GetStringSelection();
}

wxString TFSchKsPoz::GetOpis() const
{
    return description->GetValue();
}

wxString TFSchKsPoz::GetWsp() const
{
    return factor->GetValue();
}

// Checks run in order and stop at the first failure, with the focus put on the field at fault
// before its message appears.
void TFSchKsPoz::OnOk()
{
    // Zero stands for an empty field, for text without a leading number and for a typed 0, so 0
    // cannot be an account. The negative constants pass.
    if (GetRachunek() == 0)
    {
        account->SetFocus();
        wxMessageBox(_(L"Podaj rachunek\nRachunek musi być liczbą lub jedną ze stałych do wyboru"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Only emptiness is checked here; konto may be any text, including one of the constants.
    if (konto->GetValue().empty())
    {
        konto->SetFocus();
        wxMessageBox(_("Podaj konto"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
