/*
 * Sends one SMS to a single teacher or operator. Load must succeed before the dialog is of use: it
 * finds the phone number, and for a teacher the consent, and keeps the record id that Send puts in
 * its command. Send checks the text, writes the command and shows the engine's answer in a log
 * window.
 */
#include "messaging/TFSmsPracownik.h"

#include "controls/TFLogList.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TPanelOkCancel.h"
#include "messaging/TPSmsTresc.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFSmsPracownik::TFSmsPracownik(wxWindow* parent, Kind kind)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      kind(kind)
{
    SetTitle(_(L"Wysyłanie SMS"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _(L"Nr telefonu")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    number = new wxTextCtrl(this, wxID_ANY);
    // Disabled, so the user cannot change the number that Load read.
    number->Enable(false);
    row->Add(number, 0, wxALL, 5);
    top->Add(row, 0, wxALL, 5);
    text = new TPSmsTresc(this, false);
    top->Add(text, 1, wxEXPAND);
    top->Add(new TPanelOkCancel(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(top);
    Centre(wxBOTH);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&)
        {
            if (Send())
                EndDialogWith(*this, wxID_OK);
        },
        wxID_OK);
}

bool TFSmsPracownik::Load(long id)
{
    TEngineQuery query;
    wxString phone;
    // Stays true for an operator, whose branch reads no consent.
    bool consent = true;
    if (kind == Kind::Teacher)
    {
        if (!query.Execute(FormatCommand("<KLIENT_DANE ID_KLIENT=\"%ld\"/>", id)))
            return false;
        // A teacher takes two reads: the client record leads to the person, who holds the number
        // and the consent. The person id is copied out before the same query object runs again.
        const long person = query.GetFieldLongOrZero("ID_DANE");
        if (!query.Execute(FormatCommand("<OSOBA_DANE ID_OSOBA=\"%ld\"/>", person)))
            return false;
        phone = query.GetField("TELEFON2");
        consent = query.GetFieldLongOrZero("WYS_SMS") != 0;
    }
    else
    {
        if (!query.Execute(FormatCommand("<OPERATOR_DANE ID_OPERATOR=\"%ld\"/>", id)))
            return false;
        phone = query.GetField("TEL_KOM");
    }
    recordId = id;
    number->SetValue(phone);
    if (phone.empty())
    {
        // Both refusals use the parent window as owner, since this dialog is not on screen yet.
        wxMessageBox(_(L"Brak numeru telefonu komórkowego"), _(L"Błąd"), wxOK | wxICON_WARNING, GetParent());
        return false;
    }
    if (!consent)
    {
        wxMessageBox(_(L"Brak zgody na wysyłanie SMS"), _(L"Błąd"), wxOK | wxICON_WARNING, GetParent());
        return false;
    }
    return true;
}

bool TFSmsPracownik::Send()
{
    if (!text->CheckText())
        return false;
    const wxString command =
        kind == Kind::Teacher
            ? FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" ID_KLIENT=\"%ld\">%s<NAUCZYCIEL TEL=\"%s\"/></SMS>",
                            recordId, XmlFragment{text->TextElements()}, number->GetValue())
            : FormatCommand("<SMS TYP_AKCJI=\"WYSLIJ\" ID_OPERATOR=\"%ld\">%s<OPERATOR TEL=\"%s\"/></SMS>",
                            recordId, XmlFragment{text->TextElements()}, number->GetValue());
    TEngineQuery query;
    if (!query.ExecuteWrite(command, true, false))
        return false;
    // True means the command went through; the outcome for the number is read from the log, and
    // the dialog closes after it.
    TFLogList log(this);
    log.LoadResults(query.GetAnswer());
    log.ShowModal();
    return true;
}
} // namespace szk
