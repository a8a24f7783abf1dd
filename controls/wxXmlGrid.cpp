/*
 * Shows a table object in a grid and tells the owner when the current cell or its content changes.
 * The table is prepared first (replaced, given a recordset, given editors) and reaches the base
 * grid only in ShowTable, which also passes its ownership on. The tableShown flag records that
 * handover and decides who deletes the table. Event handlers store the current cell before
 * notifying, so the owner can read it.
 */
#include "controls/wxXmlGrid.h"
#include "controls/wxXmlGridTable.h"
#include "core/SharedHelpers.h"
#include "core/TextHelpers.h"
#include <wx/settings.h>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlGrid, wxGrid);

wxBEGIN_EVENT_TABLE(wxXmlGrid, wxGrid)
    EVT_GRID_SELECT_CELL(wxXmlGrid::OnSelectCell)
    EVT_GRID_LABEL_LEFT_CLICK(wxXmlGrid::OnLabelLeftClick)
    EVT_GRID_CELL_CHANGED(wxXmlGrid::OnCellChange)
    EVT_GRID_EDITOR_HIDDEN(wxXmlGrid::OnEditorHidden)
    EVT_SIZE(wxXmlGrid::OnSize)
wxEND_EVENT_TABLE()

wxXmlGrid::wxXmlGrid() = default;

wxXmlGrid::wxXmlGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
    InitLook();
    table = new wxXmlGridTable;
}

wxXmlGrid::~wxXmlGrid()
{
    // Once shown, the toolkit grid owns the table.
    if (!tableShown)
        delete table;
}

void wxXmlGrid::InitLook()
{
    SetColLabelSize(wxGRID_AUTOSIZE);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    DisableDragRowSize();
    SetDefaultRowSize(20);
    SetDefaultCellBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetLabelFont(*wxNORMAL_FONT);
    SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    SetRowLabelSize(40);
    SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
}

void wxXmlGrid::ReplaceTable(wxXmlGridTable* newTable)
{
    // Once shown, the base grid uses and owns the old table, so the swap is refused and newTable
    // stays with the caller.
    if (tableShown)
        return;
    delete table;
    table = newTable;
}

void wxXmlGrid::AttachRecordset(TEngineRecordset* recordset)
{
    BeginBatch();
    // A grid built by the default constructor has no table until ReplaceTable gives it one.
    if (table)
        table->AttachRecordset(recordset);
}

void wxXmlGrid::ShowTable()
{
    if (table && !tableShown)
    {
        // The table is sized and rebuilt before SetTable because the base grid takes its row and
        // column counts from it there. The widths come last, as SetColSize needs the columns to
        // exist.
        const wxSize size = GetSize();
        table->SetGridSize(size.GetWidth(), size.GetHeight());
        table->Rebuild();
        SetTable(table, true, wxGridSelectCells);
        tableShown = true;
        ApplyTableWidths();
    }
    // ShowTable may run without AttachRecordset before it, and EndBatch must not be called with no
    // batch open.
    if (GetBatchCount() > 0)
        EndBatch();
}

void wxXmlGrid::ApplyTableWidths()
{
    const auto& columns = table->GetColumns();
    // A width of 0 leaves the grid's own width in place; passing 0 to SetColSize would hide the
    // column.
    for (size_t c = 0; c < columns.size() && static_cast<int>(c) < GetNumberCols(); ++c)
        if (columns[c]->width != 0)
            SetColSize(static_cast<int>(c), columns[c]->width);
}

void wxXmlGrid::SetColumnEditor(const wxString& columnName, wxGridCellEditor* editor)
{
    TXmlGridColumn* column = table ? table->FindColumnRecord(columnName) : nullptr;
    if (!column)
    {
        // The caller has handed over its reference, so with no column to hold the editor it is
        // released here, or it would leak.
        if (editor)
            editor->DecRef();
        return;
    }
    column->attr->SetReadOnly(false);
    column->attr->SetEditor(editor);
}

void wxXmlGrid::AppendColumn(int column, const wxString& label)
{
    AppendCols(1);
    wxString text = label;
    // Only the first space becomes a line break: "Date of entry" is shown as "Date" above "of
    // entry".
    if (text.Contains(" "))
        text = label.BeforeFirst(' ') + "\n" + label.AfterFirst(' ');
    SetColLabelValue(column, text);
}

void wxXmlGrid::SetRowBackground(int row, const wxColour& colour)
{
    // Batched so the row is repainted once and not for each cell.
    BeginBatch();
    for (int c = 0; c < GetNumberCols(); ++c)
        SetCellBackgroundColour(row, c, colour);
    EndBatch();
}

void wxXmlGrid::ExtraHook() {}

long wxXmlGrid::GetCellLong(int row, int col)
{
    return StrToLong(GetCellValue(row, col));
}

wxString wxXmlGrid::FormatLong(long number)
{
    return LongToStr(number);
}

void wxXmlGrid::OnCellChanged(int, int) {}

void wxXmlGrid::NotifyOwner()
{
    SendEnterEvent(this, GetId());
}

void wxXmlGrid::OnSelectCell(wxGridEvent& event)
{
    currentRow = event.GetRow();
    currentColumn = event.GetCol();
    NotifyOwner();
    event.Skip();
}

void wxXmlGrid::OnLabelLeftClick(wxGridEvent& event)
{
    // Column labels do nothing (no column selection either).
    if (event.GetCol() != -1 || event.GetRow() < 0)
        return;
    currentRow = event.GetRow();
    currentColumn = 0;
    NotifyOwner();
    event.Skip();
}

void wxXmlGrid::OnCellChange(wxGridEvent& event)
{
    currentRow = event.GetRow();
    currentColumn = event.GetCol();
    // The hook runs before the owner is told, so a derived class can react to the new value first.
    OnCellChanged(currentRow, currentColumn);
    NotifyOwner();
}

void wxXmlGrid::OnEditorHidden(wxGridEvent& event)
{
    // Takes the focus back from the closed editor, so the keys go on moving through the grid.
    SetFocus();
    event.Skip();
}

void wxXmlGrid::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Only shares of the width depend on the grid's size. Without a "%" the columns are left
    // alone, so widths the user has dragged survive a resize.
    if (!table || !tableShown || !table->GetColumnWidths().Contains("%"))
        return;
    BeginBatch();
    table->SetGridSize(event.GetSize().GetWidth(), event.GetSize().GetHeight());
    table->ApplyColumnWidths();
    ApplyTableWidths();
    EndBatch();
}
} // namespace szk
