/*
 * Lets the operator pick a new next contact day for one leaver and saves it. Load reads the record
 * and must succeed before the dialog is shown, since it supplies the id, the stored day and the
 * change counter that the save command sends back. OK runs Validate, then the save, and the dialog
 * closes only when both succeed. The kept text serves both as the old value to compare with and as
 * the result the caller reads.
 */
#include "leavers/TFOO_DataNastKontakt.h"

#include "controls/SessionDatePicker.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
void Refuse(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace SZK_LOCAL
} // namespace

TFOO_DataNastKontakt::TFOO_DataNastKontakt(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Zmiana daty następnego kontaktu"));
    auto* personBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zapis "));
    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Data następnego kontaktu"));
    // The 65 underscores hold the width open: the dialog is fitted to its contents here, before
    // Load puts in the name.
    personLabel = new wxStaticText(personBox->GetStaticBox(), wxID_ANY, wxString('_', 65));
    picker = new SessionDatePicker(dateBox->GetStaticBox(), wxID_ANY, wxDefaultDateTime, wxDefaultPosition,
                                   wxDefaultSize, wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY,
                                   wxDefaultValidator, "datectrl");
    picker->SetValue(wxDefaultDateTime);
    personBox->Add(personLabel, 0, wxALL, 5);
    dateBox->Add(picker, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(personBox, 0, wxALL | wxEXPAND, 5);
    top->Add(dateBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    // This handler takes over the OK button, so a refused day or a failed save leaves the dialog
    // open.
    Bind(wxEVT_BUTTON, &TFOO_DataNastKontakt::OnOk, this, wxID_OK);
    // A refused save lists only what was typed since the dialog was shown.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

// Also run by OnOk as the reload step after a refused save, which is why the id is stored first
// and the day and counter are both read afresh.
bool TFOO_DataNastKontakt::Load(long id)
{
    leaverId = id;
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"%ld\"/>", id)))
        return false;
    personLabel->SetLabel(record.GetField("NAZWISKO") + " " + record.GetField("IMIE"));
    kept = record.GetField("DATA_NAST_KONTAKT");
    counter = record.GetField("ZMIANA_NR");
    picker->SetValue(kept.empty() ? wxDefaultDateTime : ParseDate(kept));
    return true;
}

std::vector<TShownValue> TFOO_DataNastKontakt::ShownValues() const
{
    const wxDateTime day = picker->GetValue();
    return {
        {"DATA_NAST_KONTAKT", _(L"Data następnego kontaktu"), day.IsValid() ? FormatDate(day) : wxString()}};
}

// The days are compared as formatted text. The unchanged test comes before the past test, so a
// stored day that has already passed and was left alone is reported as unchanged. Today() is
// midnight, so today itself is accepted and yesterday is refused.
bool TFOO_DataNastKontakt::Validate()
{
    const wxDateTime day = picker->GetValue();
    if (!day.IsValid())
    {
        SZK_LOCAL::Refuse(this, _(L"Podaj datę następnego kontaktu"));
        return false;
    }
    if (FormatDate(day) == kept)
    {
        SZK_LOCAL::Refuse(this, _(L"Data następnego kontaktu nie została zmieniona"));
        return false;
    }
    if (day.IsEarlierThan(wxDateTime::Today()))
    {
        SZK_LOCAL::Refuse(this, _(L"Data następnego kontaktu musi być późniejsza niż data bieżąca"));
        return false;
    }
    return true;
}

void TFOO_DataNastKontakt::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    const wxString day = FormatDate(picker->GetValue());
    const wxString command =
        FormatCommand("<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><DATA_NAST_KONTAKT ID_HISTORIA=\"%ld\" "
                      "WARTOSC=\"%s\" ZMIANA_NR=\"%s\" /></ODCHODZACY>",
                      leaverId, day, counter);
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(leaverId); }, [this] { return ShownValues(); }))
        return;
    // Must be set before closing, because the caller reads it through GetNextContactDate once the
    // dialog has ended.
    kept = day;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
