// The overview of one leaver: the person's data, the status change that made
// the leaver, the follow-up status and next contact, the consents, the last
// group and the history, with every follow-up action on its toolbar.
#pragma once

#include <map>
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;
class wxStaticText;
class wxToolBar;

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFOO_Przeglad : public wxDialog
{
public:
    enum
    {
        StatusChangeId = 101,
        MailId = 102,
        CommentId = 103,
        NextContactId = 104,
        ConsentsId = 105,
        SmsId = 111,
        CallId = 112,
    };
    explicit TFOO_Przeglad(wxWindow* parent);

    // False when the leaver could not be read; the statuses are lent.
    bool Load(long leaverId, TEngineRecordset& statuses);
    // Only to look at: every action of the toolbar off, "Zamknij" usable.
    void MakeView();
    long GetStatus() const { return status; }
    wxString GetNextContactDate() const { return nextContact; }

    wxTextCtrl* GetField(const wxString& name) const;
    wxCheckBox* GetBox(const wxString& name) const;
    wxToolBar* GetTools() const { return tools; }
    wxXmlListCtrl* GetHistory() const { return history; }

private:
    void ApplyRights();
    void OnAddComment();
    void OnSendEmail();
    void OnSendSms();
    void OnCall();
    void OnChangeStatus();
    void OnChangeNextContact();
    void OnMarketingConsents();
    void Refuse(const wxString& text);

    long leaverId = 0;
    long clientId = 0;
    long status = 0;
    wxString nextContact;
    TEngineRecordset* statuses = nullptr;
    std::map<wxString, wxTextCtrl*> fields;
    std::map<wxString, wxCheckBox*> boxes;
    wxStaticText* phoneCaption = nullptr;
    wxToolBar* tools = nullptr;
    wxXmlListCtrl* history = nullptr;
};
} // namespace szk
