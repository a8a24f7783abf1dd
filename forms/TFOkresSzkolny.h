// "Okres szkolny": a school year typed as its start year and a semester
// picked from a list; gives the school-period code on OK.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxStaticText;

namespace szk
{
class wxMaskedTextCtrl;

class TFOkresSzkolny : public wxDialog
{
public:
    static constexpr int YearFieldId = 1;

    TFOkresSzkolny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    // The chosen code; 0 before OK and after Cancel.
    long GetPeriod() const { return period; }

    wxMaskedTextCtrl* GetYearField() const { return yearField; }
    wxStaticText* GetFollowingYearLabel() const { return followingYear; }
    wxComboBox* GetSemesterList() const { return semesterList; }

private:
    void OnYearChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxMaskedTextCtrl* yearField = nullptr;
    wxStaticText* followingYear = nullptr;
    wxComboBox* semesterList = nullptr;
    long period = 0;
};
} // namespace szk
