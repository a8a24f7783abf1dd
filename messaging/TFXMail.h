// The compose window of an e-mail the engine sends: the sender, the persons
// written to, the typed address lists, the subject and the formatted body
// (the account's signature already in it) and the files attached, chosen
// one by one and kept within the engine's limit. OK sends what the window
// shows and closes only when the engine took the mail.
#pragma once
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxListBox;
class wxTextCtrl;

namespace szk
{
class MailMessage;
class TRichEditField;

class TFXMail : public wxDialog
{
public:
    explicit TFXMail(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void SetMessage(MailMessage* message);
    void SetBodyContent(const wxString& text);
    bool Validate() override;

    wxTextCtrl* GetRecipients() const { return recipients; }
    wxTextCtrl* GetSubject() const { return subject; }
    TRichEditField* GetBody() const { return body; }
    wxListBox* GetAttachments() const { return attachmentList; }
    wxButton* GetAddAttachment() const { return addAttachment; }
    wxButton* GetRemoveAttachment() const { return removeAttachment; }

private:
    void OnOk(wxCommandEvent& event);
    void OnAddAttachment(wxCommandEvent& event);
    void OnRemoveAttachment(wxCommandEvent& event);
    void ShowAttachments();

    MailMessage* message = nullptr;
    wxTextCtrl *sender, *persons, *recipients, *copies, *blindCopies, *subject;
    TRichEditField* body;
    wxListBox* attachmentList;
    wxButton *addAttachment, *removeAttachment;
    std::vector<wxString> attachments;
};
} // namespace szk
