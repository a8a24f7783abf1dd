// A teacher's work plan: one row per group of the teacher (indented by its
// level), one column per subject of those groups' subject lists and a
// description column; a subject cell is ticked only where the group's own
// list holds the subject. Saved as one plan command.
#pragma once
#include "core/TEngineQuery.h"
#include <unordered_map>
#include <vector>
#include <wx/dialog.h>

class wxGrid;
class wxGridEvent;

namespace szk
{
class TFNauczycielPlanPracy : public wxDialog
{
public:
    TFNauczycielPlanPracy(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Load(long clientId);
    // The save command of the grid as it stands.
    wxString BuildSaveCommand() const;
    bool Save();
    wxGrid* GetGrid() const { return grid; }

    // "[-] name" for level 0, six blanks per level and "[n] " below; empty
    // beyond level 6.
    static wxString GroupCaption(int level, const wxString& name);

private:
    struct GroupRow
    {
        long id = 0;
        bool leaf = false;
    };

    bool LoadGroups();
    bool LoadSubjects();
    void BuildColumns();
    bool LoadValues();
    void OnOk(wxCommandEvent& event);
    void OnCellChange(wxGridEvent& event);

    long clientId = 0;
    // The plan's change counter as read, sent with the save.
    long planCounter = 0;
    wxGrid* grid;
    TEngineQuery groupsAnswer;
    TEngineQuery subjectsAnswer;
    std::vector<GroupRow> groups;
    std::vector<long> subjectIds;                // of grid columns 1..N-1
    std::unordered_map<long, int> groupRow;      // group id -> grid row + 1
    std::unordered_map<long, int> subjectColumn; // subject id -> grid column
};

// Loads the teacher's plan and shows it modally when the load succeeded.
void ShowTeacherWorkPlan(wxWindow* parent, long clientId);
// Whether the teacher has plan groups and taught subjects.
bool TeacherPlanHasData(long clientId);
} // namespace szk
