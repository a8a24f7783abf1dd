// "Wybór oceny": one grade and its kind of grading, chosen to be written into
// many cells of a grade grid at once. Reads and writes no data.
#pragma once
#include <wx/dialog.h>

class wxListBox;

namespace szk
{
class TFOcenyWybor : public wxDialog
{
public:
    static constexpr int TypeListId = 1;
    static constexpr int GradeListId = 2;

    // The dialog's own style is used whatever the caller passes.
    TFOcenyWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // 1 the grade scale, 2 pass or fail.
    int GetGradeType() const { return gradeType; }
    // The selected grade's text; "" when none is selected (" " is no grade).
    wxString GetSelectedGrade() const;

    // Shows the grades of the type; nothing changes when it is shown already.
    void FillGrades(int type);

    wxListBox* GetTypeList() const { return typeList; }
    wxListBox* GetGradeList() const { return gradeList; }

private:
    void FillGradeTypes();
    void OnGradeTypeSelected(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxListBox* typeList = nullptr;
    wxListBox* gradeList = nullptr;
    int gradeType = 0;
};
} // namespace szk
