/*
 * Shows a MailMessage for editing and writes the edited values back into it before asking it to
 * send itself through the engine. SetMessage has to come first: it fills the controls and keeps
 * the pointer, and without it OK does nothing. Attachments are edited in a copy held by the
 * window, with the list box redrawn from that copy after each change. On OK, Validate checks
 * recipients, subject and body, the fields are copied to the message, and the window closes only
 * if sending succeeds.
 */
#include "messaging/TFXMail.h"

#include "controls/TRichEditField.h"
#include "controls/WindowHelpers.h"
#include "messaging/MailMessage.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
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
    // Adds one caption and field pair to the two-column grid. The calls below therefore fix both
    // the order on screen and, as wxWidgets tabs in creation order, the keyboard order.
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
    grid->Add(new wxStaticText(this, wxID_ANY, _("Załączniki")), 0, wxALIGN_RIGHT | wxALL, 5);
    auto* files = new wxBoxSizer(wxHORIZONTAL);
    attachmentList = new wxListBox(this, wxID_ANY);
    attachmentList->SetMinSize(wxSize(-1, 60));
    files->Add(attachmentList, 1, wxEXPAND);
    auto* fileButtons = new wxBoxSizer(wxVERTICAL);
    addAttachment = new wxButton(this, wxID_ANY, _("Dodaj..."));
    removeAttachment = new wxButton(this, wxID_ANY, _("Usuń"));
    fileButtons->Add(addAttachment, 0, wxEXPAND | wxLEFT, 5);
    fileButtons->Add(removeAttachment, 0, wxEXPAND | wxLEFT | wxTOP, 5);
    files->Add(fileButtons, 0);
    grid->Add(files, 0, wxEXPAND);
    top->Add(grid, 0, wxEXPAND);
    body = new TRichEditField(this, wxID_ANY);
    top->Add(body, 1, wxEXPAND);
    // Row 1 is the body, between the address grid in row 0 and the buttons in row 2, so extra
    // height goes to the text being written.
    top->AddGrowableRow(1);
    top->Add(NewOkCancelRow(this), 0, wxALIGN_CENTER | wxALL, 5);
    SetSizer(top);
    SetSize(800, 600);
    Layout();
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFXMail::OnOk, this, wxID_OK);
    addAttachment->Bind(wxEVT_BUTTON, &TFXMail::OnAddAttachment, this);
    removeAttachment->Bind(wxEVT_BUTTON, &TFXMail::OnRemoveAttachment, this);
}

// Rebuilds the list from the attachments vector in the same order, so a list index is also a
// vector index; OnRemoveAttachment relies on that, and sorting the list box would break it.
// Clearing drops the selection, so callers set it again afterwards. A file whose size cannot be
// read stays listed with "?".
void TFXMail::ShowAttachments()
{
    attachmentList->Clear();
    for (const wxString& path : attachments)
    {
        const wxULongLong size = wxFileName::GetSize(path);
        attachmentList->Append(
            wxString::Format("%s (%s)", wxFileName(path).GetFullName(),
                             size == wxInvalidSize ? wxString("?") : wxFileName::GetHumanReadableSize(size)));
    }
}

void TFXMail::OnAddAttachment(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Wybierz plik do załączenia"), wxEmptyString, wxEmptyString,
                        _("Wszystkie pliki (*.*)|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    // The count is checked before the new file is added, so a message already holding
    // kMostAttachments files takes no more.
    if (attachments.size() >= MailMessage::kMostAttachments)
    {
        wxMessageBox(wxString::Format(_("Nie można załączyć pliku \"%s\": wiadomość może mieć najwyżej %zu "
                                        "załączników."),
                                      wxFileName(path).GetFullName(), MailMessage::kMostAttachments),
                     _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The sum starts with the new file and re-reads the sizes of those already attached, as they
    // may have changed on disk since. An unreadable new file is refused, while an unreadable
    // earlier one just adds nothing to the sum.
    wxULongLong total = wxFileName::GetSize(path);
    if (total == wxInvalidSize)
    {
        wxMessageBox(wxString::Format(_("Nie można odczytać pliku \"%s\""), path), _("Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    for (const wxString& other : attachments)
    {
        const wxULongLong size = wxFileName::GetSize(other);
        if (size != wxInvalidSize)
            total += size;
    }
    // A total exactly equal to the limit is still accepted.
    if (total > wxULongLong(MailMessage::kMostAttachmentBytes))
    {
        wxMessageBox(wxString::Format(_("Nie można załączyć pliku \"%s\": załączniki jednej wiadomości mogą "
                                        "mieć łącznie najwyżej %lu MB."),
                                      wxFileName(path).GetFullName(),
                                      MailMessage::kMostAttachmentBytes / (1024 * 1024)),
                     _("Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    attachments.push_back(path);
    ShowAttachments();
    attachmentList->SetSelection(static_cast<int>(attachments.size()) - 1);
}

void TFXMail::OnRemoveAttachment(wxCommandEvent&)
{
    const int at = attachmentList->GetSelection();
    if (at == wxNOT_FOUND)
        return;
    attachments.erase(attachments.begin() + at);
    ShowAttachments();
    if (!attachments.empty())
        attachmentList->SetSelection(std::min(at, static_cast<int>(attachments.size()) - 1));
}

// The window keeps the bare pointer and never deletes it, so the message must outlive the window's
// use of it. The attachment paths are copied, which leaves the message's own list unchanged if the
// user cancels. The signature becomes the initial body.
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
    attachments = m->attachments;
    ShowAttachments();
    SetBodyContent(m->GetSignature());
    // With someone to write to already known, typing can start at the subject.
    if (!m->recipients.empty() || !m->GetPersons().empty())
        subject->SetFocus();
}

// Text containing an XML declaration is loaded as formatted content; anything else is shown
// literally as plain text.
void TFXMail::SetBodyContent(const wxString& text)
{
    if (text.Contains("<?xml"))
        body->SetContentXml(text);
    else
        body->SetPlainText(text);
}

// Typed addresses are needed in just one of the three lists, and persons already attached to the
// message count as recipients too. Trimming makes a field of spaces count as empty.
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
    // An empty body is not an error but a question: Yes lets the mail go out, No returns to the
    // editor, which already has the focus.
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
    // The editor supplies only the inner content, so it is wrapped into a full HTML document here;
    // textBody carries the same text without formatting.
    message->body =
        "<html><head><meta charset=\"utf-8\"></head><body>" + body->GetContentHtml() + "</body></html>";
    message->textBody = body->GetPlainText();
    message->attachments = attachments;
    // After a failed send the window stays open with the message already updated; pressing OK
    // again overwrites those fields from the controls.
    if (message->SendThroughEngine())
        EndDialogWith(*this, wxID_OK);
}
} // namespace szk
