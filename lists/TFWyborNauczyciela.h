// Search for teachers by surname, PESEL and group; after OK the opener shows
// the result page.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPWyborGrupy;
class wxMaskedTextCtrl;

class TFWyborNauczyciela : public wxDialog
{
public:
    TFWyborNauczyciela(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    virtual bool Search();
    virtual wxString BuildCommand() const;

    void ReloadGroupTree(const wxString& space = "GRUPA");
    // The fields keep what was typed.
    void ClearCriteria() {}
    void RefreshGroupTree();
    const wxString& GetResultPage() const { return resultPage; }

    // A group chosen by the opener in place of the tree's choice (0: the tree's).
    void SetSelectedGroupId(long id) { groupId = id; }
    long GetSelectedGroupId() const;

    wxTextCtrl* surnameField = nullptr;
    wxMaskedTextCtrl* peselField = nullptr;
    TPWyborGrupy* groupChooser = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);

private:
    long groupId = 0;
    wxString resultPage;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
