// The quick notifications about new web enrolments (parameters of
// WWW_OPCJE): whether they are on and the least gap in minutes between two
// for one operator and city.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFOO_Opcje : public wxDialog
{
public:
    explicit TFOO_Opcje(wxWindow* parent);

    // False when the settings could not be read.
    bool Load();
    wxString BuildSaveCommand() const;

    wxCheckBox* GetActiveBox() const { return active; }
    wxTextCtrl* GetMinutesField() const { return minutes; }

private:
    bool Validate() override;
    void OnOk(wxCommandEvent& event);

    wxCheckBox* active = nullptr;
    wxTextCtrl* minutes = nullptr;
};
} // namespace szk
