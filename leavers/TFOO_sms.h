// One SMS to one or more leavers: the engine sends it by each leaver's
// record (number and consent read there) and the results are listed. With
// sending through the application on for leavers, a title and a priority
// go with it.
#pragma once

#include <vector>
#include <wx/dialog.h>

class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class TFOO_sms : public wxDialog
{
public:
    enum
    {
        TextId = 101
    };
    explicit TFOO_sms(wxWindow* parent);

    // Reads the application settings; false when they could not be read.
    bool Prepare();
    void AddRecipient(const wxString& leaverId, const wxString& surname, const wxString& givenName,
                      const wxString& phone, const wxString& clientId);
    const std::vector<wxString>& GetRecipientNames() const { return names; }
    // The send command of the text, title, priority and recipients.
    wxString BuildCommand() const;
    void UpdateSmsCounter();

    wxTextCtrl* GetText() const { return text; }
    wxTextCtrl* GetTitleField() const { return title; }
    wxComboBoxId* GetPriority() const { return priority; }
    wxPanel* GetAppPanel() const { return appPanel; }
    wxStaticText* GetCountLabel() const { return countLabel; }
    wxStaticText* GetCostLabel() const { return costLabel; }
    wxStaticText* GetMostLabel() const { return mostLabel; }

private:
    void OnOk(wxCommandEvent& event);

    std::vector<wxString> ids, names, phones, clients;
    long defaultPriority = 0;
    wxTextCtrl* text = nullptr;
    wxTextCtrl* title = nullptr;
    wxComboBoxId* priority = nullptr;
    wxPanel* appPanel = nullptr;
    wxStaticText* countLabel = nullptr;
    wxStaticText* costLabel = nullptr;
    wxStaticText* mostLabel = nullptr;
};
} // namespace szk
