// Grid over a wxXmlGridTable: column widths in pixels or shares of its width,
// editable columns chosen by the owner, and an "enter" command event to the
// owner on every cell selection, row-label click and cell change.
#pragma once
#include <wx/grid.h>

namespace szk
{
class TEngineRecordset;
class wxXmlGridTable;

class wxXmlGrid : public wxGrid
{
public:
    wxXmlGrid();
    wxXmlGrid(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
              const wxString& name = wxASCII_STR(wxGridNameStr));
    ~wxXmlGrid() override;

    // Before ShowTable only: the grid takes the table (a derived one).
    void ReplaceTable(wxXmlGridTable* table);
    wxXmlGridTable* GetXmlTable() const { return table; }
    // Starts a batch that ShowTable ends.
    void AttachRecordset(TEngineRecordset* recordset);
    void ShowTable();
    // The named column becomes editable with the editor (taken over).
    void SetColumnEditor(const wxString& columnName, wxGridCellEditor* editor);
    void AppendColumn(int column, const wxString& label);
    void SetRowBackground(int row, const wxColour& colour);

    virtual void ExtraHook();
    virtual long GetCellLong(int row, int col);
    virtual wxString FormatLong(long number);
    virtual void OnCellChanged(int row, int col);

    int currentRow = -1;
    int currentColumn = -1;

protected:
    void OnSelectCell(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnCellChange(wxGridEvent& event);
    void OnEditorHidden(wxGridEvent& event);
    void OnSize(wxSizeEvent& event);

    wxXmlGridTable* table = nullptr;

private:
    void InitLook();
    void ApplyTableWidths();
    void NotifyOwner();

    bool tableShown = false;

    wxDECLARE_DYNAMIC_CLASS(wxXmlGrid);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
