// "Oceny": one pupil's grades of one of his grade lists, with the school
// period, the certificate additional data and, for a "Do świadectwa" list,
// the certificate template. A view: it writes nothing.
#pragma once
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "grades/grid/TGradeColumn.h"

#include <wx/dialog.h>
#include <wx/font.h>

class wxButton;
class wxNotebook;
class wxPanel;
class wxTextCtrl;

namespace szk
{
class TPOcenyDodDane;
class wxGrid1;

class TFOcenyUczen : public wxDialog
{
public:
    TFOcenyUczen(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
    ~TFOcenyUczen() override;

    // False (the failure reported) when the dialog is not to be shown.
    bool LoadGradeList(long gradeListId);
    bool Layout() override;

    wxGrid1* GetGrid() const { return grid; }
    TPOcenyDodDane* GetAdditionalData() const { return additionalData; }
    wxTextCtrl* GetPeriodField() const { return periodField; }
    wxTextCtrl* GetCertificateField() const { return certificateField; }
    bool IsCertificateShown() const;

private:
    void SetupGrid();
    void SetReadOnly();
    bool LoadSubjectList(long subjectListId);
    void AdjustSubjectsForType4();
    void BuildRows();
    void AppendRow(const wxString& label, TGradeColumn* descriptor);
    void SetRowRenderers();
    bool LoadGrades();
    void FillGrades();
    void FillRow(int row, const wxString& key, int partKind);
    void ShowCertificateTemplate();

    long gradeListId = 0;
    long pupilId = 0;
    long periodId = 0;
    int listType = 0;
    long subjectListId = 0;
    long parentSubjectListId = 0;
    bool attendanceFlag = false;
    int rowOffset = 0;

    TEngineQuery listAnswer;
    TEngineQuery subjectAnswer;
    TEngineQuery gradeAnswer;
    TEngineRecordset subjects;
    TEngineRecordset grades;
    TGradeColumnArray rows;
    // Label font of every row.
    wxFont normalFont;

    wxTextCtrl* periodField = nullptr;
    wxPanel* certificatePanel = nullptr;
    wxTextCtrl* certificateField = nullptr;
    wxNotebook* notebook = nullptr;
    wxGrid1* grid = nullptr;
    TPOcenyDodDane* additionalData = nullptr;
    wxButton* closeButton = nullptr;
};
} // namespace szk
