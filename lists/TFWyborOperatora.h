// Search for operators by surname, deleted ones optionally, and group; after
// OK the opener shows the result page.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class MyTreeCtrl_1;

class TFWyborOperatora : public wxDialog
{
public:
    TFWyborOperatora(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void LoadTree(const wxString& space);
    wxString BuildCommand() const;
    bool Search();
    const wxString& GetResultPage() const { return resultPage; }

    // A group chosen by the opener in place of the tree's choice (0: the tree's).
    void SetSelectedGroupId(long id) { groupId = id; }

    wxTextCtrl* surnameField = nullptr;
    wxCheckBox* deletedBox = nullptr;
    MyTreeCtrl_1* tree = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);
    void OnRefreshTree(wxCommandEvent& event);

private:
    long groupId = 0;
    wxString resultPage;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
