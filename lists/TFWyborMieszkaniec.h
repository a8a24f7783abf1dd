// Search for boarding-house residents; after OK the opener shows the result page.
#pragma once
#include "lists/StatusSetCommand.h"
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TPWyborZakwStruktura;
class wxMaskedTextCtrl;

class TFWyborMieszkaniec : public wxDialog
{
public:
    TFWyborMieszkaniec(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    // False leaves the dialog open when OK was pressed.
    virtual bool Search();
    wxString BuildCommand() const;

    // The argument is ignored; the tree is reloaded whatever name is passed.
    void ReloadGroupTree(const wxString& space);
    // Also drops the id given to SetSelectedGroupId, so the tree's choice counts again.
    void ClearCriteria();
    // Unlike ReloadGroupTree, leaves it to the chooser to decide whether a reload is needed.
    void RefreshGroupTree();
    const wxString& GetResultPage() const { return resultPage; }

    // An element chosen by the opener in place of the tree's choice (0: the tree's).
    void SetSelectedGroupId(long id) { groupId = id; }

    using StatusBox = StatusCheckBox;
    // Filled in the constructor; its size sets where the spacer before the last box goes.
    std::vector<StatusBox> statusBoxes;
    wxCheckBox* allBox = nullptr;
    wxMaskedTextCtrl* peselField = nullptr;
    wxTextCtrl* surnameField = nullptr;
    wxMaskedTextCtrl* birthDateField = nullptr;
    wxMaskedTextCtrl* admissionDateField = nullptr;
    wxTextCtrl* streetField = nullptr;
    wxTextCtrl* cityField = nullptr;
    wxTextCtrl* maidenNameField = nullptr;
    wxTextCtrl* emailField = nullptr;
    wxTextCtrl* phoneField = nullptr;
    // A child window of this dialog, which destroys it; do not delete it.
    TPWyborZakwStruktura* groupChooser = nullptr;

protected:
    wxString BuildStatusSet() const;
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSearch(wxCommandEvent& event);

private:
    // Stays in force for later searches until it is set again or ClearCriteria runs.
    long groupId = 0;
    // Written by Search; read it after a successful one.
    wxString resultPage;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
