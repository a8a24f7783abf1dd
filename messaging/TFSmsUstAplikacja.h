// The SMS application settings: whether messages to pupils and to leavers
// may go through the application, and the default priority.
#pragma once
#include "messaging/TSmsAppSettings.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class TFSmsUstAplikacja : public wxDialog
{
public:
    explicit TFSmsUstAplikacja(wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // False when the settings could not be read: nothing can be saved then.
    bool LoadSettings();
    // The three parameters written together under the group's counter read;
    // false leaves the dialog open.
    bool Save();

    wxCheckBox* GetPupils() const { return pupils; }
    wxCheckBox* GetLeavers() const { return leavers; }
    wxComboBoxId* GetPriority() const { return priority; }
    wxTextCtrl* GetDeliveryText() const { return delivery; }

    enum
    {
        ID_PRIORITY = 1,
    };

private:
    void UpdateDeliveryText();

    TSmsAppSettings settings;
    bool loaded = false;
    wxString groupCounter;
    wxCheckBox *pupils, *leavers;
    wxComboBoxId* priority;
    wxTextCtrl* delivery;
};
} // namespace szk
