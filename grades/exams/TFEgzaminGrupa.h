// The exam results grid of a group shared by the matura and vocational-exam
// windows: one row per pupil, one column per result, a working table of the
// grade records that follows every edit, and the save of the whole list
// (register list, own parts, every pupil's grade list) in one envelope.
// Opened for a new list, a stored one, its printout or one pupil's preview.
#pragma once
#include "controls/FormWalkers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "grades/exams/ExamGridRules.h"
#include "grades/grid/TGradeColumn.h"

#include <functional>
#include <set>
#include <utility>
#include <vector>
#include <wx/dialog.h>
#include <wx/font.h>

class wxButton;
class wxGridEvent;
class wxTextCtrl;
class wxToolBar;

namespace szk
{
class wxGrid1;

class TFEgzaminGrupa : public wxDialog
{
public:
    enum Mode
    {
        EditMode = 1,
        ReadOnlyMode = 2
    };

    // A new list taking the pupils of the parent register list.
    bool SetGroupPeriod(long parentRegisterList, long groupId, long periodId);
    // A stored list.
    bool SetRegisterList(long registerListId);
    // One pupil's results of a stored list, read-only.
    bool SetGradeListPreview(long gradeListId);
    // Read-only; OK prints. SetRegisterList follows.
    void SetPrintMode();

    // The whole save envelope of the grid as it stands.
    wxString BuildSaveCommand();
    // Saves (OK); true when the engine stored the list.
    bool Save();
    // Refreshes the pupils from the parent register list (no question).
    bool ReloadPupils();
    // The grid's printout page.
    wxString BuildPrintPage();

    wxGrid1* GetGrid() const { return grid; }
    wxToolBar* GetToolbar() const { return toolbar; }
    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }
    wxTextCtrl* GetPeriodField() const { return periodField; }
    TEngineRecordset& GetGradeTable() { return gradeTable; }
    TEngineRecordset& GetPupilTable() { return pupilTable; }
    const TGradeColumnArray& GetColumns() const { return columns; }
    int GetMode() const { return mode; }
    long GetRegisterList() const { return registerList; }
    int GetSelectedRow() const { return selectedRow; }
    void SetSelectedRow(int row) { selectedRow = row; }
    // Sets the cell's text as an edit does and records its value.
    void TypeCell(int row, int column, const wxString& text);

protected:
    using ToolbarMaker = std::function<wxToolBar*(wxWindow* parent)>;
    TFEgzaminGrupa(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style, const ToolbarMaker& makeToolbar);

    virtual bool LoadNewList() = 0;
    virtual bool LoadSavedList() = 0;
    virtual int RegisterListKind() const = 0;
    virtual int GradeListKind() const = 0;
    // The window's own part of the save, after the register list.
    virtual wxString OwnSavePart() { return wxString(); }
    // Called once before the pupils' grade lines of a save.
    virtual void PrepareGradeLines() {}
    // The grade-record lines of the pupil of grid row r.
    virtual wxString GradeLines(int row, const wxString& clientId) = 0;
    // The id of a name of the window's name lists (types 6 and 7).
    virtual bool LookUpName(int gradeType, const wxString& text, wxString& value);
    // The names of the choices of types 6 and 7 (blank last), empty when none.
    virtual wxString NameChoices(int gradeType) const;
    // Names of stored type 6 and 7 values; null shows the values.
    virtual TEngineRecordset* DisplayNames() { return nullptr; }
    // The name of a stored type 6 or 7 value from the window's own name
    // lists; false leaves it to DisplayNames.
    virtual bool ChoiceName(int, const wxString&, wxString&) { return false; }
    virtual void OnExtraTool(int toolId);
    virtual void AfterFill() {}

    // Columns from their specs (deleting the old ones first).
    void SetColumns(const std::vector<TExamColumnSpec>& specs);
    bool LoadPupils(long list);
    // A grid row for every pupil of the pupils table, in its order.
    void AddPupilRows();
    // Row r's label and label font from the pupils table's index entry.
    void LabelPupilRow(int r, int pupilIndex);
    void FillColumns();
    void RecordCellValue(int row, int column);
    wxString CellToValue(int row, int column);
    // OCENA_LISTA DANE of the previewed grade list: the pupil and the list.
    bool ReadPreviewedList();
    // KL_LISTA DANE of the register list: group, period, parent.
    bool ReadRegisterList();
    // The working table from OCENY of the previewed list or register list.
    bool LoadGrades();
    // A new list's empty working table and layout rows.
    bool LoadEmptyGrades();
    bool LoadLayoutRows(long list);
    void ShowPeriod();
    void ClearRows();
    void ShowError(const wxString& text);
    bool HasPupils() const { return pupilTable.GetRowCount() > 0; }

    long parentRegisterList = 0;
    long registerList = 0;
    // The stored list's change counter as read.
    wxString listCounter;
    // Person and column code of every cell typed since the list was read.
    std::set<std::pair<wxString, long>> typedCells;
    // The typed cells as the grid shows them now.
    std::vector<TShownValue> TypedValues();
    long gradeList = 0;
    long pupilFilter = 0;
    long group = 0;
    long period = 0;
    int selectedRow = -1;
    int mode = EditMode;
    TGradeColumnArray columns;
    TEngineQuery pupilQuery;
    TEngineRecordset pupilTable;
    TEngineQuery gradeQuery;
    TEngineRecordset gradeTable;
    TEngineQuery layoutQuery;

private:
    void BuildControls(const ToolbarMaker& makeToolbar);
    void ApplyColumnAttributes(int row);
    void RefreshPupils();
    void Print();
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);

    wxFont struckFont;
    wxFont normalFont;
    wxToolBar* toolbar = nullptr;
    wxButton* periodButton = nullptr;
    wxTextCtrl* periodField = nullptr;
    wxGrid1* grid = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};
} // namespace szk
