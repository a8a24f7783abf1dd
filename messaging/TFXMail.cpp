#include "messaging/TFXMail.h"

#include "controls/TRichEditField.h"
#include "controls/WindowHelpers.h"
#include "messaging/MailMessage.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
TFXMail::TFXMail(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_("Wiadomość mail"));
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    const auto row = [this, grid](const wxString& label, long extra)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
                  5);
        auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, extra);
        grid->Add(field, 0, wxEXPAND);
        return field;
    };
    sender = row(_("Nadawca"), wxTE_READONLY);
    persons = row(_("Adresaci z listy"), wxTE_READONLY | wxTE_MULTILINE);
    persons->SetMinSize(wxSize(-1, 60));
    recipients = row(_("Odbiorcy"), 0);
    copies = row(_("Do wiadomości"), 0);
    blindCopies = row(_("Do wiadomości - ukryte"), 0);
    subject = row(_("Temat"), 0);
    top->Add(grid, 0, wxEXPAND);
    body = new TRichEditField(this, wxID_ANY);
    top->Add(body, 1, wxEXPAND);
    top->AddGrowableRow(1);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, _("Ok")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Anuluj")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(top);
    SetSize(800, 600);
    Layout();
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFXMail::OnOk, this, wxID_OK);
}

void TFXMail::SetMessage(MailMessage* m)
{
    message = m;
    sender->SetValue(m->GetSender());
    wxString list;
    for (const MailPerson& p : m->GetPersons())
        list += (list.empty() ? "" : "; ") + p.label;
    persons->SetValue(list);
    recipients->SetValue(m->recipients);
    copies->SetValue(m->copies);
    blindCopies->SetValue(m->blindCopies);
    SetBodyContent(m->GetSignature());
    if (!m->recipients.empty() || !m->GetPersons().empty())
        subject->SetFocus();
}

void TFXMail::SetBodyContent(const wxString& text)
{
    if (text.Contains("<?xml"))
        body->SetContentXml(text);
    else
        body->SetPlainText(text);
}

bool TFXMail::Validate()
{
    const auto refuse = [this](wxWindow* control, const wxString& text)
    {
        control->SetFocus();
        wxMessageBox(text, _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return false;
    };
    if (recipients->GetValue().Trim().empty() && copies->GetValue().Trim().empty() &&
        blindCopies->GetValue().Trim().empty() && (!message || message->GetPersons().empty()))
        return refuse(recipients, _("Wprowadź odbiorców wiadomości"));
    if (subject->GetValue().Trim().empty())
        return refuse(subject, _("Wprowadź temat wiadomości"));
    if (body->GetPlainText().Trim().Trim(false).empty())
    {
        body->SetFocus();
        return wxMessageBox(_("Wiadomość nie posiada treści. Czy na pewno chcesz ją wysłać?"), _("Pytanie"),
                            wxYES_NO | wxICON_QUESTION, this) == wxYES;
    }
    return true;
}

void TFXMail::OnOk(wxCommandEvent&)
{
    if (!message || !Validate())
        return;
    // What the window shows is what is sent.
    message->recipients = recipients->GetValue();
    message->copies = copies->GetValue();
    message->blindCopies = blindCopies->GetValue();
    message->subject = subject->GetValue();
    message->body =
        "<html><head><meta charset=\"utf-8\"></head><body>" + body->GetContentHtml() + "</body></html>";
    message->textBody = body->GetPlainText();
    if (message->SendThroughEngine())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
