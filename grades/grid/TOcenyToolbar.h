// The toolbar above the group grade grid: nine base tools, the tools of the
// grade list's type, and preview mode without the editing tools. A click
// reaches the host as a tool command with the tool's id.
#pragma once
#include "controls/TMeasuredToolBar.h"

namespace szk
{
// Tool ids of the grade toolbars.
enum GradeToolId
{
    GradeToolRefreshPersons = 1,
    GradeToolRefreshSubjects = 2,
    GradeToolAdditionalData = 3,
    GradeToolGradeDescription = 4,
    GradeToolSerialAdditionalData = 5,
    GradeToolViewSubjects = 6,
    GradeToolFillFinalGrades = 7,
    GradeToolCopyGrades = 8,
    GradeToolAnalyseFinalGrades = 9,
    GradeToolEditSubjects = 10,
    GradeToolSerialGrades = 11,
    GradeToolExport = 12,
};

// Rights of the toolbar's tools.
constexpr long kRightEditGradeListSubjects = 1732;
constexpr long kRightExportGradeTable = 1896;

class TOcenyToolbar : public TMeasuredToolBar
{
public:
    TOcenyToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

    void AddSemesterGradesTools();
    void AddCertificateTools();
    void AddSemesterClassificationTools();
    void AddFinalClassificationTools();
    void SetPreviewMode();
    // Back to edit mode with the base tools, as made, for the next list;
    // the tools of the last list's type stay until another type asks for its own.
    void Reset();
    int GetMode() const { return mode; }

private:
    void CreateTools();
    void AddGradeTool(int id, const wxString& caption, const wxString& icon);
    void AddListTypeTool(int id, const wxString& caption, const wxString& icon);
    // Whether the tools of the list type are still to be added (those of
    // another type removed).
    bool SwitchListTypeTools(int type);

    int mode = 1;
    // The list type whose tools are shown; 0 for none.
    int listTypeTools = 0;
    // Those tools are the last list's, left by Reset.
    bool staleListTypeTools = false;
};
} // namespace szk
