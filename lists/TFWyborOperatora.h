// Search for operators by surname, deleted ones optionally, and group; after
// OK the opener shows the result page.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace szk
{
class TFWyborOperatora : public wxDialog
{
public:
    TFWyborOperatora(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void LoadTree(const wxString& space);
    wxString BuildCommand() const;
    bool Search();
    wxString GetResultPage() const { return resultPage; }

    void SetSelectedGroupId(long id) { groupId = id; }

    wxTextCtrl* surnameField = nullptr;
    wxCheckBox* deletedBox = nullptr;

protected:
    void OnSearch(wxCommandEvent& event);

private:
    long groupId = 0;
    wxString resultPage;
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
