// A dialog that links a person the opener fixes to one the operator
// chooses, with a kind of the link: the fixed person's name, "Wybór" with
// the chosen person's name, the kinds' list, "Ok" and "Anuluj". The derived
// dialog names the boxes, fills the kinds, runs its search and stores the
// link; "Ok" ends the dialog once the link is stored.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxComboBoxId;

class PersonLinkDialog : public wxDialog
{
public:
    // The "Wybór" button.
    static constexpr int ChooseId = 1;

    // The checks, then the link; false when a check failed or the engine refused.
    virtual bool Save() = 0;

    wxComboBoxId* GetKindList() const { return kindList; }

protected:
    PersonLinkDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& fixedCaption,
                     const wxString& chosenCaption, const wxPoint& pos, const wxSize& size);

    // "Wybór": the search of the person to link.
    virtual void ChoosePerson() = 0;
    // The error message box of the checks.
    void ShowError(const wxString& message);

    wxStaticText* fixedLabel = nullptr;
    wxTextCtrl* chosenField = nullptr;
    wxComboBoxId* kindList = nullptr;

private:
    void OnChoose(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
