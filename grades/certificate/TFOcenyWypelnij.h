// "Wypełnienie ocen z list historycznych": what the filling of final grades
// brings in (grades, additional data) and for whom.
#pragma once
#include <wx/dialog.h>

class wxCheckBox;

namespace szk
{
class TFOcenyWypelnij : public wxDialog
{
public:
    TFOcenyWypelnij(wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxString& title = _(L"Wypełnienie ocen z list historycznych"),
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    bool GetGrades() const;
    bool GetExtraData() const;
    bool GetSelectedOnly() const;

    wxCheckBox* grades;
    wxCheckBox* extraData;
    wxCheckBox* selectedOnly;

private:
    void OnOk(wxCommandEvent& event);
};
} // namespace szk
