// "Oceny za okres nauki": one pupil's grades, period by period, from the grade
// lists saved for the pupil; without any, the subjects of the group's list.
#pragma once
#include <wx/dialog.h>

#include <memory>

class wxComboBox;
class wxListCtrl;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

// The study period the dialog opens on; 0: the school period in force for
// the pupil's group.
extern long CurrentStudyPeriod;

class TFStudentOceny : public wxDialog
{
public:
    TFStudentOceny(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);
    ~TFStudentOceny() override;

    // Loads the pupil's grades and shows those of the study period; false
    // (the message shown) when no period can be found.
    bool LoadGrades(long clientId);

    long GetClientId() const { return clientId; }
    // The period shown; 0 none.
    long GetShownPeriod() const;
    wxComboBox* GetPeriodList() const { return periodList; }
    wxListCtrl* GetGradeList() const { return gradeList; }

private:
    // The pupil's group, 0 when the read fails or he has none.
    long PupilGroup();
    void ShowPeriod();
    void ShowGroupSubjects(long groupId);
    void OnPeriodChosen(wxCommandEvent& event);

    long clientId = 0;
    std::vector<long> periods;
    wxComboBox* periodList = nullptr;
    wxListCtrl* gradeList = nullptr;
    std::unique_ptr<TEngineQuery> grades;
    std::unique_ptr<TEngineRecordset> rows;
};

// Opens the dialog for the pupil (modal).
void ShowStudyPeriodGrades(wxWindow* parent, long clientId);
} // namespace szk
