/*
 * Changes the next contact date of one web record. Load must run first: it reads the record and
 * keeps its id, change number and stored date, which the checks and the save rely on. OK validates
 * the chosen date, writes it and closes the dialog only when the write succeeds. The handling kind
 * supplies the element, key and field names, so one dialog serves different kinds of record.
 */
#include "web/TWWW_DataNastKontakt.h"

#include "controls/WindowHelpers.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "web/TWWW_Obsluga.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TWWW_DataNastKontakt::TWWW_DataNastKontakt(wxWindow* parent, const WebHandlingKind& handling)
    : wxDialog(parent, wxID_ANY, wxEmptyString), kind(handling)
{
    SetTitle(_(L"Zmiana daty następnego kontaktu"));
    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Data następnego kontaktu"));
    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zapis "));
    nameLabel = new wxStaticText(nameBox->GetStaticBox(), wxID_ANY, wxString('_', 65));
    picker = new wxXmlDatePickerCtrl(dateBox->GetStaticBox(), wxID_ANY);
    picker->SetValue(wxDefaultDateTime);
    nameBox->Add(nameLabel, 0, wxALL, 5);
    dateBox->Add(picker, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxFlexGridSizer(3, 1, 0, 0);
    top->AddGrowableCol(0);
    top->Add(nameBox, 0, wxALL | wxEXPAND, 5);
    top->Add(dateBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    Centre();
    Bind(wxEVT_BUTTON, &TWWW_DataNastKontakt::OnOk, this, wxID_OK);
}

bool TWWW_DataNastKontakt::Load(long id)
{
    recordId = id;
    TEngineQuery record;
    if (!record.Execute(FormatCommand(
            wxString("<") + kind.family + " TYP_AKCJI=\"DANE\" " + kind.key + "=\"%ld\"/>", id)))
        return false;
    wxString name = record.GetField(kind.surnameField);
    // An empty field name marks a kind without a given name, so the surname stands alone. The
    // pointer itself must not be null, as its first character is read.
    if (*kind.givenNameField)
        name += " " + record.GetField(kind.givenNameField);
    nameLabel->SetLabel(name);
    // Kept as text and sent back unchanged with the save.
    counter = record.GetField("ZMIANA_NR");
    const wxDateTime stored = ParseDate(record.GetField("DATA_NAST_KONTAKT"));
    // The stored date is parsed and formatted anew, so that Validate can compare it as text with
    // the picker's value. A missing or unreadable date leaves it empty and the picker blank.
    date = stored.IsValid() ? FormatDate(stored) : wxString();
    if (!date.empty())
        picker->SetValueText(date);
    return true;
}

// The first check that fails shows its message and ends the rest. The empty test must precede the
// comparison: for a record with no stored date, an untouched picker would otherwise be reported as
// unchanged instead of missing.
bool TWWW_DataNastKontakt::Validate()
{
    const auto refuse = [this](const wxString& text)
    {
        wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    const wxString chosen = picker->GetXmlValue();
    if (chosen.empty())
        return refuse(_(L"Podaj datę następnego kontaktu"));
    if (chosen == date)
        return refuse(_(L"Data następnego kontaktu nie została zmieniona"));
    if (picker->GetValue().GetDateOnly().IsEarlierThan(wxDateTime::Today()))
        return refuse(_(L"Data następnego kontaktu musi być późniejsza niż data bieżąca"));
    return true;
}

// The event is not skipped, so the standard OK handling does not close the dialog by itself. After
// a refusal or a failed write it stays open with the chosen date, ready for another try.
void TWWW_DataNastKontakt::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    const wxString chosen = picker->GetXmlValue();
    TEngineQuery save;
    if (!save.ExecuteWrite(
            FormatCommand(wxString("<") + kind.family + " TYP_AKCJI=\"ZAPIS\"><DATA_NAST_KONTAKT " +
                              kind.key + "=\"%ld\" WARTOSC=\"%s\" ZMIANA_NR=\"%s\" /></" + kind.family + ">",
                          recordId, chosen, counter)))
        return;
    // Updated after the write has succeeded, so a failed one does not make the same date count as
    // unchanged on the next OK.
    date = chosen;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
