// The quick notifications about new records of one kind (parameters of its
// group): whether they are on and the least gap in minutes between two for
// one operator and city. The web enrolments' handling window and the
// leavers window keep the same group (WWW_OPCJE); the enquiries' window its
// own (KONTAKT_OPC).
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
struct NotificationOptionsKind
{
    const char* group;
    const wchar_t* title;
    const wchar_t* activeCaption;
};
const NotificationOptionsKind& WebEnrolmentNotificationOptions();
const NotificationOptionsKind& WebContactNotificationOptions();
const NotificationOptionsKind& LeaverNotificationOptions();

class TWWW_Opcje : public wxDialog
{
public:
    TWWW_Opcje(wxWindow* parent, const NotificationOptionsKind& kind);

    // False when the settings could not be read. The save carries the
    // group's counter read here.
    bool Load();
    wxString BuildSaveCommand() const;

    wxCheckBox* GetActiveBox() const { return active; }
    wxTextCtrl* GetMinutesField() const { return minutes; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);

    const NotificationOptionsKind& kind;
    wxCheckBox* active = nullptr;
    wxTextCtrl* minutes = nullptr;
    wxString groupCounter;
};

// Opens the dialog over the parent when its settings could be read.
void ShowNotificationOptions(wxWindow* parent, const NotificationOptionsKind& kind);
} // namespace szk
