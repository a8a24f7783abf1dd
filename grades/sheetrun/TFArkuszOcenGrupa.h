// "Grupa - arkusz ocen": one section of the grade sheet printed for the
// ticked pupils of a group, one after another, the operator feeding the
// printer with the sheet the run asks for.
#pragma once
#include "grades/gradesheet/TGradeSheetJob.h"
#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxComboBox;
class wxStaticText;
class wxToolBar;

namespace szk
{
class wxCheckedListCtrl;
class wxComboBoxId;
class wxComboBoxId_UczenStatus;

class TFArkuszOcenGrupa : public wxDialog
{
public:
    enum
    {
        ID_TEMPLATE = 1,
        ID_SECTION = 2,
        ID_STATUS = 3,
        ID_RECRUITMENT = 4,
        ID_SEMESTER = 5,
        ID_LIST = 7,
        ToolRefresh = 13,
        ToolSelectAll = 15,
        ToolDeselectAll = 16,
    };
    // Columns of the pupil list.
    enum
    {
        ColTick,
        ColSurname,
        ColName,
        ColMessage
    };
    enum Semester
    {
        SemesterCurrent,
        SemesterPrevious,
        SemesterChosen
    };

    explicit TFArkuszOcenGrupa(wxWindow* parent);

    // The group's templates and periods; false when the dialog is not to be
    // shown (the reason has been told).
    bool SetGroup(long group);
    // The group's pupils of the status and recruitment (0: any); the run
    // starts again.
    bool LoadPupilList(int status, long recruitment);
    // "Start >>" / "Dalej >>".
    void Press();
    // The template combo's choice taken into the job.
    void TemplateChosen();

    long GetPosition() const { return position; }
    TGradeSheetJob& GetJob() { return job; }
    wxComboBoxId* GetTemplateList() const { return templateList; }
    wxComboBoxId* GetSectionList() const { return sectionList; }
    wxComboBox* GetSemesterList() const { return semesterList; }
    wxComboBoxId_UczenStatus* GetStatusList() const { return statusList; }
    wxComboBox* GetRecruitmentList() const { return recruitmentList; }
    wxCheckedListCtrl* GetList() const { return list; }
    wxButton* GetStartButton() const { return start; }
    wxStaticText* GetPeriodLabel() const { return periodLabel; }
    wxStaticText* GetPupilLabel() const { return pupilLabel; }
    wxStaticText* GetInstructionLabel() const { return instructionLabel; }
    wxToolBar* GetToolbar() const { return toolbar; }

private:
    bool ChoosePeriod();
    void Advance();
    void ShowSemester();
    void ResetRun();
    void Note(long row, const wxString& text);
    void OnTool(wxCommandEvent& event);
    void OnFilterChanged(wxCommandEvent& event);

    long group = 0;
    long currentPeriod = 0;
    long previousPeriod = 0;
    long position = 0;
    // The run's pupils printed and those refused or not printed.
    long printedCount = 0;
    long notPrintedCount = 0;
    int section = 0;
    std::vector<long> pupils;
    std::vector<wxString> names;
    TGradeSheetJob job;
    wxComboBoxId* templateList = nullptr;
    wxComboBoxId* sectionList = nullptr;
    wxComboBox* semesterList = nullptr;
    wxStaticText* periodLabel = nullptr;
    wxComboBoxId_UczenStatus* statusList = nullptr;
    wxComboBox* recruitmentList = nullptr;
    wxToolBar* toolbar = nullptr;
    wxCheckedListCtrl* list = nullptr;
    wxButton* start = nullptr;
    wxStaticText* pupilLabel = nullptr;
    wxStaticText* instructionLabel = nullptr;
};
} // namespace szk
