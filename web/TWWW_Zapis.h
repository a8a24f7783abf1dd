// One web enrolment or enquiry: its data read-only, its status by name, its
// next contact and history, and the follow-up actions on it from a toolbar.
#pragma once

#include <vector>
#include <wx/dialog.h>

class wxTextCtrl;
class wxToolBar;

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;
class wxXmlTextCtrl;
struct WebHandlingKind;

class TWWW_Zapis : public wxDialog
{
public:
    enum
    {
        StatusChangeId = 102,
        MailId = 103,
        CommentId = 104,
        NextContactId = 105,
        SmsId = 106,
        CallId = 107,
    };
    TWWW_Zapis(wxWindow* parent, const WebHandlingKind& kind);

    // Reads the record and its history; the statuses are the opener's (kept,
    // not owned). False when the record could not be read.
    bool Load(long id, TEngineRecordset& statuses);
    // A view: no action of the toolbar.
    void MakeView();
    long GetStatus() const { return status; }
    wxString GetNextContactDate() const { return nextContact; }

    wxToolBar* GetTools() const { return tools; }
    wxXmlListCtrl* GetHistory() const { return history; }
    wxTextCtrl* GetStatusField() const { return statusField; }
    wxXmlTextCtrl* GetField(const wxString& name) const;

private:
    wxString StatusName(long code);
    wxString PersonName() const;
    wxString PhoneNumber() const;
    void ShowNextContact();
    void OnComment(wxCommandEvent& event);
    void OnCall(wxCommandEvent& event);
    void OnChangeStatus(wxCommandEvent& event);
    void OnNextContact(wxCommandEvent& event);
    void OnSendEmail(wxCommandEvent& event);
    void OnSendSms(wxCommandEvent& event);

    const WebHandlingKind& kind;
    long recordId = 0;
    long status = 0;
    wxString nextContact;
    TEngineRecordset* statuses = nullptr;
    wxToolBar* tools = nullptr;
    std::vector<wxXmlTextCtrl*> fields;
    wxTextCtrl* statusField = nullptr;
    wxXmlListCtrl* history = nullptr;
};
} // namespace szk
