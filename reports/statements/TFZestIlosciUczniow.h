// A pupil-number statement: for one group and one day, a line per group of
// its subtree (or added singly) with the active pupils, candidates, their
// total and a declared number. New, edited, shown read-only or printed.
#pragma once
#include "reports/statements/StatementDocument.h"

#include <vector>
#include <wx/dialog.h>

class wxButton;
class wxDateEvent;
class wxGrid;
class wxGridEvent;
class wxPanel;
class wxSpinCtrl;
class wxTextCtrl;

namespace szk
{
class MyDatePicker;
class TEngineRecordset;
class TPWybGrupy;

class TFZestIlosciUczniow : public wxDialog
{
public:
    enum
    {
        GridId = 1,
        FillId = 2,
        AddGroupId = 3,
        RemoveId = 4,
        DateId = 5,
    };
    enum class Mode
    {
        Edit,
        View,
    };

    TFZestIlosciUczniow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    // Loads a stored statement; false when it cannot be read.
    bool LoadStatement(long id);
    // The read-only view: OK prints; called before the load.
    void SetViewMode();
    // The printout of what the dialog holds, in the printout viewer.
    void PrintStatement();

    void FillTable();
    void AddGroup();
    void RemoveSelected();

    wxGrid* GetGrid() const { return grid; }
    MyDatePicker* GetDatePicker() const { return datePicker; }
    TPWybGrupy* GetGroupChooser() const { return groupChooser; }
    wxSpinCtrl* GetDepth() const { return depth; }
    wxTextCtrl* GetDescription() const { return description; }
    wxButton* GetFillButton() const { return fillButton; }
    wxButton* GetRemoveButton() const { return removeButton; }
    Mode GetMode() const { return mode; }
    // The HTML the last printout showed.
    const wxString& GetLastPrintout() const { return lastPrintout; }

private:
    // Takes the saved distribution of the current date; false stops the action.
    bool ResolvePeriod();
    void AppendRow(const StatementLine& line, bool stored);
    void AppendAnswerRow(TEngineRecordset& rows);
    void UpdateDateLock();
    std::vector<StatementLine> Lines() const;
    void OnOk(wxCommandEvent& event);
    void OnFill(wxCommandEvent& event);
    void OnAddGroup(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnCellClick(wxGridEvent& event);
    void OnDateChanged(wxDateEvent& event);

    MyDatePicker* datePicker;
    wxTextCtrl* description;
    TPWybGrupy* groupChooser;
    wxPanel* groupsPanel;
    wxSpinCtrl* depth;
    wxButton* fillButton;
    wxButton* addButton;
    wxButton* removeButton;
    wxGrid* grid;
    wxButton* okButton;
    wxButton* cancelButton;

    long storedId = 0;
    long periodId = 0;
    int storedStatus = 0;
    wxString changeCounter;
    Mode mode = Mode::Edit;
    wxString enteredBy;
    wxString entryDate;
    wxString entryTime;
    wxString lastResolvedDate;
    wxString currentDate;
    std::vector<wxString> groupIds;
    bool mayEditStoredRows = true;
    int storedRows = 0;
    wxString lastPrintout;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
