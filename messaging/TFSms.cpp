/*
 * Sends one SMS to a person, the father and the mother, in any combination the engine offers. The
 * constructor builds three rows in that fixed order, and LoadPerson fills them from the engine's
 * answer and remembers the client. Send then builds the command from the ticked rows and the text
 * panel, so LoadPerson has to succeed first. ShowAsWard and ShowAsResident adapt the rows to the
 * kind of person.
 */
#include "messaging/TFSms.h"

#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "lists/TPanelOkCancel.h"
#include "messaging/TPSmsTresc.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFSms::TFSms(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
             long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Wysyłanie SMS"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Wyślij SMS do"));
    auto* grid = new wxFlexGridSizer(5, 5, 5);
    static const struct
    {
        const wchar_t* caption;
        // Serves twice: LoadPerson matches it with ROLA in the answer, and Send uses it as the
        // name of the recipient's element.
        const char* element;
    } kRows[] = {{L"Uczeń", "UCZEN"}, {L"Ojciec", "OJCIEC"}, {L"Matka", "MATKA"}};
    for (const auto& r : kRows)
    {
        Row row;
        row.element = r.element;
        row.person = new wxCheckBox(box->GetStaticBox(), wxID_ANY, wxGetTranslation(r.caption));
        row.caption = new wxStaticText(box->GetStaticBox(), wxID_ANY, _(L"Nr telefonu"));
        row.number = new wxTextCtrl(box->GetStaticBox(), wxID_ANY);
        row.number->Enable(false);
        row.consent = new wxCheckBox(box->GetStaticBox(), wxID_ANY, _(L"Wysyłać SMS-y"));
        row.consent->Enable(false);
        grid->Add(row.person, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.caption, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.number, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.consent, 0, wxALIGN_CENTER_VERTICAL);
        // Fills the fifth grid column; without it the next row's check box would land at the end
        // of this row.
        grid->AddSpacer(20);
        rows.push_back(row);
    }
    box->Add(grid, 0, wxALL, 5);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    text = new TPSmsTresc(this, true);
    top->Add(text, 1, wxEXPAND);
    top->Add(new TPanelOkCancel(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    rows[0].person->SetFocus();
    // The event is not skipped, so the dialog's own OK handling does not close it when Send
    // returns false.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Send())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
}

void TFSms::ShowAsWard()
{
    for (int i = 1; i < 3; ++i)
    {
        Row& r = rows[i];
        // Hiding the controls is not enough: LoadPerson and Send read this flag to keep the row
        // disabled and out of the command.
        r.hidden = true;
        for (wxWindow* w : {static_cast<wxWindow*>(r.person), static_cast<wxWindow*>(r.caption),
                            static_cast<wxWindow*>(r.number), static_cast<wxWindow*>(r.consent)})
            w->Hide();
    }
    rows[0].person->SetLabel(" ");
    Fit();
}

void TFSms::ShowAsResident()
{
    rows[0].person->SetLabel(_(L"Mieszkaniec"));
}

bool TFSms::LoadPerson(long client)
{
    if (!text->LoadSettings())
        return false;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<SMS TYP_AKCJI=\"ODBIORCY_OSOBY\" ID_KLIENT=\"%ld\"/>", client)))
        return false;
    // Set after the query has succeeded, so a failed load keeps the previous client.
    clientId = client;
    TEngineRecordset answer(query.GetAnswer());
    for (answer.First(); !answer.Eof(); answer.Next())
    {
        for (Row& r : rows)
        {
            if (answer.GetField("ROLA") != r.element)
                continue;
            r.number->SetValue(answer.GetField("TELEFON2"));
            r.consent->SetValue(answer.GetField("WYS_SMS") == "1");
            // The engine decides through OFEROWANY who can be ticked; the number and consent are
            // just displayed.
            r.person->Enable(!r.hidden && answer.GetField("OFEROWANY") == "1");
        }
    }
    return true;
}

bool TFSms::Send()
{
    wxString recipients;
    for (const Row& r : rows)
        if (!r.hidden && r.person->IsEnabled() && r.person->GetValue())
            recipients += FormatCommand("<%s TEL=\"%s\"/>", XmlFragment{r.element}, r.number->GetValue());
    if (recipients.empty())
    {
        wxMessageBox(_(L"Nie wybrano osoby do której ma być wysłany SMS"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    if (!text->CheckText())
        return false;
    const wxString command = FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" ID_KLIENT=\"%ld\"%s>%s%s</SMS>",
                                           clientId, XmlFragment{text->PriorityAttribute()},
                                           XmlFragment{text->TextElements()}, XmlFragment{recipients});
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, false))
        return false;
    TFLogList log(this);
    log.LoadResults(query.GetAnswer());
    // The log is modal, so the dialog closes after the operator has closed the log.
    log.ShowModal();
    return true;
}
} // namespace szk
