/*
 * Lets the operator tick or clear three marketing consents of one leaver and saves them in one
 * command. Load reads the leaver and keeps the stored values, the client id and the change counter
 * beside the check boxes. On Ok the boxes are compared with those stored values, and a command
 * goes out when at least one differs. Load has to succeed before the dialog is shown, since the
 * save takes its ids and counter from it.
 */
#include "leavers/TFOO_ZgodyMarketingowe.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "forms/ConflictReload.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFOO_ZgodyMarketingowe::TFOO_ZgodyMarketingowe(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    SetTitle(_(L"Zgody marketingowe"));
    auto* personBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Osoba"));
    auto* consentBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zgody"));
    personLabel = new wxStaticText(personBox->GetStaticBox(), wxID_ANY, wxString('_', 44));
    sms = new wxCheckBox(consentBox->GetStaticBox(), wxID_ANY, _(L"Otrzymywanie wiadomości SMS"),
                         wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "WYS_SMS");
    mail = new wxCheckBox(consentBox->GetStaticBox(), wxID_ANY, _(L"Otrzymywanie wiadomości e-mail"),
                          wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "WYS_MAIL");
    phone = new wxCheckBox(consentBox->GetStaticBox(), wxID_ANY, _(L"Kontakt telefoniczny"),
                           wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "WYS_TELEFON");
    personBox->Add(personLabel, 0, wxALL, 5);
    for (wxCheckBox* box : {sms, mail, phone})
        consentBox->Add(box, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(personBox, 0, wxALL | wxEXPAND, 5);
    top->Add(consentBox, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFOO_ZgodyMarketingowe::OnOk, this, wxID_OK);
    // A refused save lists only what was typed since the dialog was shown.
    KeepValuesAsRead(this, [this] { return ShownValues(); });
}

bool TFOO_ZgodyMarketingowe::Load(long id)
{
    // Set before the query, because the reload in OnOk calls Load again with this member. When the
    // read fails, the boxes and the loaded values stay as they were.
    leaverId = id;
    TEngineQuery record;
    if (!record.Execute(FormatCommand("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"%ld\"/>", id)))
        return false;
    // The fields, the boxes and loaded share one order: SMS, e-mail, phone. IsChanged compares by
    // the same positions, so a new order here has to be made there too.
    const char* fields[] = {"WYS_SMS", "WYS_MAIL", "WYS_TELEFON"};
    wxCheckBox* boxes[] = {sms, mail, phone};
    for (int i = 0; i < 3; ++i)
    {
        loaded[i] = record.GetFieldLongOrZero(fields[i]);
        boxes[i]->SetValue(loaded[i] != 0);
    }
    clientId = record.GetFieldLongOrZero("ID_KLIENT");
    counter = record.GetField("ZMIANA_NR");
    personLabel->SetLabel(record.GetField("NAZWISKO") + " " + record.GetField("IMIE"));
    return true;
}

bool TFOO_ZgodyMarketingowe::GetSmsConsent() const
{
    return sms->GetValue();
}
bool TFOO_ZgodyMarketingowe::GetMailConsent() const
{
    return mail->GetValue();
}
bool TFOO_ZgodyMarketingowe::GetPhoneConsent() const
{
    return phone->GetValue();
}

// Gives each box as its label with tak or nie. Both the snapshot from the constructor and the save
// in OnOk call it, so the two lists match entry by entry.
std::vector<TShownValue> TFOO_ZgodyMarketingowe::ShownValues() const
{
    std::vector<TShownValue> out;
    for (const wxCheckBox* box : {sms, mail, phone})
        out.push_back({box->GetLabel(), box->GetLabel(), box->GetValue() ? _(L"tak") : _(L"nie")});
    return out;
}

// A stored value other than 0 and 1 reads as given and is written back as 1.
bool TFOO_ZgodyMarketingowe::IsChanged()
{
    // With 2 stored the box is ticked and 2 is compared with 1, which counts as a change; with 1
    // stored and the box still ticked, 1 equals 1 and does not.
    const wxCheckBox* boxes[] = {sms, mail, phone};
    for (int i = 0; i < 3; ++i)
    {
        if (loaded[i] != (boxes[i]->GetValue() ? 1 : 0))
            return true;
    }
    wxMessageBox(_(L"Zgody marketingowe nie zostały zmienione - zapis danych nie jest potrzebny"), _(L"Błąd"),
                 wxOK | wxICON_WARNING, this);
    return false;
}

void TFOO_ZgodyMarketingowe::OnOk(wxCommandEvent&)
{
    // IsChanged has already told the user that nothing differs; the dialog stays open.
    if (!IsChanged())
        return;
    // All three consents go out even when one was changed, together with the counter that Load
    // read.
    const wxString command = FormatCommand(
        "<ODCHODZACY TYP_AKCJI=\"ZAPIS\"><ZGODY_MARKETINGOWE ID_HISTORIA=\"%ld\" "
        "ID_KLIENT=\"%ld\" WYS_SMS=\"%d\" WYS_MAIL=\"%d\" WYS_TELEFON=\"%d\" ZMIANA_NR=\"%s\" />"
        "</ODCHODZACY>",
        leaverId, clientId, sms->GetValue() ? 1 : 0, mail->GetValue() ? 1 : 0, phone->GetValue() ? 1 : 0,
        counter);
    // The dialog closes only on true; otherwise it stays open for another try or for Cancel.
    if (!SaveEditOrOfferReload(
            this, command, nullptr, [this] { return Load(leaverId); }, [this] { return ShownValues(); }))
        return;
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
