// The grade sheet of one grade list of a group: one row per person of the
// list, one column per graded part of every subject of the list's own
// subject list (and an optional first column of overall attendance), the
// grade toolbar above it and a row with the school period, the certificate
// template and the vocation of the list. The grade-list dialog prepares a
// new list or opens a stored one, may switch it to preview, and sends the
// save command the panel builds.
#pragma once
#include "controls/FormWalkers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TPromotionAnalysis.h"
#include "grades/grid/TGradeColumn.h"

#include <set>
#include <tuple>
#include <vector>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/grid.h>
#include <wx/panel.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TOcenyToolbar;
class wxGrid1;

// Kinds of grade list (TYP of the register list) the sheet handles.
constexpr int kGradeListSemesterGrades = 2;
constexpr int kGradeListCertificate = 5;
constexpr int kGradeListSemesterClassification = 6;
constexpr int kGradeListFinalClassification = 7;
// Kinds of subject list asked of a group.
constexpr int kTeachingSubjectList = 3;
constexpr int kFinalClassificationSubjectList = 10;

class TPOcenyGrupa : public wxPanel
{
public:
    TPOcenyGrupa(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~TPOcenyGrupa() override;

    // Called by the grade-list dialog.
    void SetPostSecondary(int flag) { postSecondary = flag; }
    void SetVocation(long vocationId);
    // Empties the sheet for the next list, as made: no rows, columns,
    // typed cells, selection, list-type tools or preview mode.
    void Reset();
    bool InitNewList(long registerList, long group, long period, int type, long subjectList);
    bool OpenList(long gradeList);
    // Reads the stored list again (after another workstation saved it): what
    // was typed here is dropped from the grid, its cells stay named.
    bool ReloadList();
    // The cells typed since the list was read, with their person and column
    // as the caption, as the grid shows them now.
    std::vector<TShownValue> TypedValues();
    void SetPreviewMode();
    int GetMode() const { return mode; }
    bool HasPupils();
    void PrintGrid();
    wxString BuildSaveCommand();

    // Loading (also used by the grid's commands).
    bool LoadSubjects(long subjectListId);
    bool RebuildColumns();
    bool LoadPersons(long listId);
    void AddPersonRows();
    bool FillAttendance(TEngineRecordset& rows, bool overwrite);
    void FillGrades(TEngineRecordset& grades, bool overwrite);

    // Cells.
    int AttendanceState(int row);
    wxString GradeCellText(TEngineRecordset& gradeRow);
    // The same from the row's grade type and stored grade.
    wxString GradeCellText(const wxString& gradeType, const wxString& stored);
    wxString CellStoredValue(int row, int column);
    TGradeColumn* SelectColumn(int column);

    // Pieces of the save command.
    wxString BuildRegisterListCommand();
    wxString BuildSubjectListCommand();
    wxString BuildSubjectElements();
    wxString BuildGradeRows();
    wxString CertificateDataAttributes(long personId);

    // Operations of the grid's commands.
    void UpdateDescriptionTool(int row, int column);
    void StoreCellGrade(long personId, int row, int column);
    // The grade of a cell as the grades the rows are coloured by hold it.
    void StoreGrade(const wxString& person, const TGradeColumn& col, const wxString& stored);
    void CheckAttendanceCell(int row, int column);
    void ClampAttendance(int row, int column, const wxString& text);
    // grades: the grade table as ReadGrades read it, or nullptr to read the pupil's rows.
    void RecolourRow(int row, long personId, const TPromotionAnalysis::Subjects& subjects,
                     const TPromotionAnalysis::GradeRows* grades = nullptr);
    void RecolourRow(int row, long personId);
    // read: the grade table grouped by pupil as ReadGrades groups it, or
    // nullptr to group it here.
    void RecolourRows(const TPromotionAnalysis::GradeRows* read = nullptr);
    void ColourRow(int row, const wxColour& colour);
    void ColourFailingCells(int row, const std::vector<long>& failingSubjects);
    bool FindSubjectListId(bool showMessages, long& subjectListId);
    bool CheckSubjectListChanged();
    void ReloadSubjectList(long subjectListId);
    void ReloadFromSubjectTable();

    // Tool and grid handlers.
    void OnCellSelected(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    void OnRefreshPersons(wxCommandEvent& event);
    void OnRefreshSubjects(wxCommandEvent& event);
    void OnAdditionalData(wxCommandEvent& event);
    void OnGradeDescription(wxCommandEvent& event);
    void OnSerialAdditionalData(wxCommandEvent& event);
    void OnViewSubjects(wxCommandEvent& event);
    void OnFillFinalGrades(wxCommandEvent& event);
    void OnCopyGrades(wxCommandEvent& event);
    void OnAnalyseFinalGrades(wxCommandEvent& event);
    void OnEditSubjects(wxCommandEvent& event);
    void OnSerialGrades(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);

    wxGrid1* GetGrid() const { return grid; }
    TOcenyToolbar* GetToolbar() const { return toolbar; }
    // Texts of the period, certificate and vocation row (empty while hidden).
    wxString GetPeriodText() const;
    wxTextCtrl* GetPeriodField() const { return periodText; }
    wxString GetCertificateText() const;
    wxString GetVocationText() const;

    // The sheet's state, read and changed by the grid's commands.
    long registerListId = 0;
    long gradeListId = 0;
    long groupId = 0;
    long periodCode = 0;
    long ownSubjectListId = 0;
    long parentSubjectListId = 0;
    int listType = kGradeListSemesterGrades;
    int rowType = 1;
    long vocationId = 0;
    int mode = 1;
    int hasAttendanceColumn = 0;
    int firstGradeColumn = 0;
    int postSecondary = 0;
    int selectedRow = -1;
    int selectedColumn = 0;
    TGradeColumn* currentColumn = nullptr;
    TGradeColumnArray columns;
    TEngineQuery subjectQuery, personQuery, listRowQuery, gradeQuery;
    TEngineRecordset subjectTable, personTable, listRowTable, gradeTable;
    wxFont struckFont, normalFont;
    wxColour failColour, passColour, plainColour;

private:
    void SetUpGrid();
    void LayOut();
    void AddListTypeTools();
    bool LoadNewList();
    // Shows the period's text in its field, the field as wide as the text.
    void ShowPeriod(const wxString& text);
    void ShowCertificateTemplate();
    void BuildColumns();
    void AppendColumn(const wxString& label);
    void ApplyColumnAttributes();
    void ClearOwnCellColours(int row);
    // The pupil's list row (added when missing), to be given back to listRowTable.
    wxXmlNode* PersonRowOf(const wxString& personId);
    void DeleteAllRows();
    void DeleteAllColumns();

    TOcenyToolbar* toolbar = nullptr;
    wxGrid1* grid = nullptr;
    wxPanel* certificatePanel = nullptr;
    wxPanel* vocationPanel = nullptr;
    wxButton* periodButton = nullptr;
    wxTextCtrl* periodText = nullptr;
    wxTextCtrl* certificateText = nullptr;
    wxTextCtrl* vocationText = nullptr;
    int subjectListType = 0;
    // The list's change counter as read.
    wxString listCounter;
    // Person, subject and part of every cell typed since the list was read
    // (the overall attendance as subject 0, part 0).
    std::set<std::tuple<wxString, long, int>> typedCells;
    bool ReadList(long gradeList, bool first);
    // Per row, the columns whose cells carry a colour of their own.
    std::vector<std::vector<int>> ownColouredCells;
};
} // namespace szk
