/*
 * Offers three rows, pupil, father and mother, as recipients of one e-mail. The role letter of a
 * row ties it to the engine's answer: LoadPerson fills the row with that letter and opens its box
 * if the engine offers the person. OnOk gathers the ticked rows into a MailMessage and sends it.
 * The rows are made once in the constructor, and the two ShowAs methods only adapt them.
 */
#include "messaging/TFMail.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "messaging/MailMessage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFMail::TFMail(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Wyślij e-mail"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Wyślij e-mail do"));
    auto* grid = new wxFlexGridSizer(3, 4, 0, 5);
    const wxString captions[] = {_("Uczeń"), _("Ojciec"), _("Matka")};
    const char* roles[] = {"U", "O", "M"};
    // The order counts: row 0 is the person, and ShowAsWard and ShowAsResident rely on that index.
    for (int i = 0; i < 3; ++i)
    {
        Row r;
        r.role = roles[i];
        r.person = new wxCheckBox(box->GetStaticBox(), wxID_ANY, captions[i]);
        r.address = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxSize(200, -1), wxTE_READONLY);
        r.consent = new wxCheckBox(box->GetStaticBox(), wxID_ANY, _("Wysyłać mail-e"));
        // The consent box shows what the record says and is not enabled again. The person's box
        // stays closed until LoadPerson finds the row offered.
        r.consent->Disable();
        r.person->Disable();
        grid->Add(r.person, 0, wxALIGN_CENTER_VERTICAL);
        r.caption = new wxStaticText(box->GetStaticBox(), wxID_ANY, _("Adres"));
        grid->Add(r.caption, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(r.address, 0, wxEXPAND);
        grid->Add(r.consent, 0, wxALIGN_CENTER_VERTICAL);
        rows.push_back(r);
    }
    box->Add(grid, 0, wxALL, 5);
    top->Add(box, 0, wxALL, 5);
    top->Add(NewOkCancelRow(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFMail::OnOk, this, wxID_OK);
}

void TFMail::ShowAsWard()
{
    rows[0].person->SetLabel(" ");
    // Starts at 1 to keep the person's row. The hidden mark is what later stops LoadPerson from
    // opening these boxes and OnOk from adding their addresses.
    for (std::size_t i = 1; i < rows.size(); ++i)
    {
        for (wxWindow* w : {static_cast<wxWindow*>(rows[i].person), static_cast<wxWindow*>(rows[i].consent),
                            static_cast<wxWindow*>(rows[i].address), static_cast<wxWindow*>(rows[i].caption)})
            w->Hide();
        rows[i].person->SetValue(false);
        rows[i].hidden = true;
    }
    Fit();
}

void TFMail::ShowAsResident()
{
    rows[0].person->SetLabel(_("Mieszkaniec"));
}

bool TFMail::LoadPerson(long client)
{
    TEngineQuery query;
    // A failed read returns before the client id or a row is touched.
    if (!query.Execute(FormatCommand("<MAIL TYP_AKCJI=\"ODBIORCY_OSOBY\" ID_KLIENT=\"%ld\"/>", client)))
        return false;
    clientId = client;
    TEngineRecordset answer(query.GetAnswer());
    for (answer.First(); !answer.Eof(); answer.Next())
    {
        for (Row& r : rows)
        {
            // Rows are found by ROLA, so the order of the answer does not matter; a role it lacks
            // leaves its row closed.
            if (r.role != answer.GetField("ROLA"))
                continue;
            r.address->SetValue(answer.GetField("E_MAIL"));
            r.consent->SetValue(answer.GetField("WYS_MAIL") == "1");
            r.label = wxString::Format("%s %s <%s>", answer.GetField("NAZWISKO"), answer.GetField("IMIE"),
                                       answer.GetField("E_MAIL"));
            // The engine's OFEROWANY decides whether the box can be ticked, not the consent shown
            // beside it.
            r.person->Enable(!r.hidden && answer.GetField("OFEROWANY") == "1");
            r.person->SetToolTip(answer.GetField("POWOD"));
        }
    }
    return true;
}

void TFMail::OnOk(wxCommandEvent&)
{
    MailMessage message(this);
    // The sending account goes with the person, so clientId must be set by LoadPerson before OK.
    message.LoadPersonAccount(clientId);
    for (const Row& r : rows)
    {
        if (!r.hidden && r.person->IsChecked())
            message.AddPerson({clientId, r.role, r.label, r.address->GetValue()});
    }
    if (message.GetPersons().empty())
    {
        wxMessageBox(_("Nie wybrano osoby do której ma być wysłany e-mail"), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The window closes after a successful send; otherwise it stays open with its ticks for
    // another try.
    if (message.Send())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
