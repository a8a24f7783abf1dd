// "Arkusz organizacyjny": the definition of a node's organisation sheet for
// a school period (which groups form the columns, which are counted, the
// columns' captions), stored on OK and built by the engine into a page.
#pragma once
#include "controls/FormWalkers.h"
#include "grades/sheetrun/OrganisationSheetRules.h"
#include <vector>
#include <wx/dialog.h>

class wxGrid;
class wxGridEvent;
class wxStaticText;

namespace szk
{
class TFArkuszOrg : public wxDialog
{
public:
    enum
    {
        ID_GRID = 1,
    };
    // Grid columns.
    enum
    {
        ColGroup,
        ColSubjectList,
        ColFinalList,
        ColColumn,
        ColCounted,
        ColCaption,
        ColCount
    };

    explicit TFArkuszOrg(wxWindow* parent);

    // Fills the grid with the node's subtree and applies the stored
    // definition of the period; false when a query failed (shown).
    bool Load(long node, long period);
    wxString GetReportHtml() const { return reportHtml; }
    bool IsEditable() const { return editable; }
    wxGrid* GetGrid() const { return grid; }
    wxStaticText* GetPeriodLabel() const { return periodLabel; }
    // The definition as the grid now holds it.
    std::vector<OrganisationSheetRow> CurrentDefinition() const;
    // Marks the row's "Kolumna" cell as changed by its editor.
    void ColumnMarkChanged(int row);

private:
    struct TreeRow
    {
        wxString group;
        long level = 0;
        bool hasChildren = false;
    };

    void ApplyStored(const wxString& document);
    void LockSubtree(int row, bool lock);
    void OnCellChanged(wxGridEvent& event);
    void OnOk(wxCommandEvent& event);
    // The definition as shown, row by row, for the reload after a refused save.
    std::vector<TShownValue> ShownDefinition() const;

    long node = 0;
    long period = 0;
    long storedId = 0;
    long storedStatus = 1;
    // The stored definition's change counter as read.
    wxString storedCounter;
    bool editable = true;
    std::vector<TreeRow> rows;
    wxString reportHtml;
    wxGrid* grid = nullptr;
    wxStaticText* periodLabel = nullptr;
};
} // namespace szk
