/*
 * Answers a grid's questions straight from a list model over an attached recordset, holding column
 * records but no cell texts. A cell is read by turning the column number into its name, the name
 * into an answer field, and asking the model for that field of the row. The settings are only
 * stored; Rebuild then makes the columns, arranges the rows and sets the widths. SetRowFilter and
 * Repopulate keep the columns and report the changed row count to the grid, which Rebuild does not
 * do.
 */
#include "controls/wxXmlGridTable.h"
#include "controls/ColumnAlignment.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"

namespace szk
{
// A new attribute starts with one reference, which belongs to this column record.
TXmlGridColumn::TXmlGridColumn() : attr(new wxGridCellAttr) {}

TXmlGridColumn::~TXmlGridColumn()
{
    // The attribute is released, not deleted, because the grid may still hold references to it.
    // Copying is forbidden in the struct since two copies would release the same reference twice.
    attr->DecRef();
}

wxXmlGridTable::wxXmlGridTable() = default;

wxXmlGridTable::~wxXmlGridTable() = default;

// ---- cells

int wxXmlGridTable::GetNumberRows()
{
    // Counts the rows the model has arranged, after its filter, not those of the recordset.
    return static_cast<int>(model.GetRowCount());
}

int wxXmlGridTable::GetNumberCols()
{
    return static_cast<int>(columns.size());
}

bool wxXmlGridTable::IsEmptyCell(int, int)
{
    // The grid lets long text run over into empty neighbours; with no cell called empty, text
    // stays within its own cell.
    return false;
}

wxString wxXmlGridTable::FieldOfColumn(int col) const
{
    // Columns are named by caption, so the name is turned back into the field behind it. Neither
    // the column nor the recordset is checked here: callers do that first.
    return recordset->NameOfAlias(columns[col]->name);
}

wxString wxXmlGridTable::GetValue(int row, int col)
{
    if (col < 0 || col >= GetNumberCols() || !recordset)
        return wxString();
    return model.GetFieldOfRow(row, FieldOfColumn(col));
}

void wxXmlGridTable::SetValue(int row, int col, const wxString& value)
{
    if (col < 0 || col >= GetNumberCols() || !recordset)
        return;
    // A row without an element drops the edit silently.
    if (wxXmlNode* node = model.RowNode(row))
        recordset->SetField(node, FieldOfColumn(col), value, TFieldNameKind::Mapped);
}

wxString wxXmlGridTable::GetRowLabelValue(int row)
{
    return wxString::Format("%d", row + 1);
}

wxString wxXmlGridTable::GetColLabelValue(int col)
{
    if (col < 0 || col >= GetNumberCols())
        return wxString();
    // Only the displayed text is replaced. The column's name stays the key for finding its field
    // and its width.
    const auto caption = headerCaptions.find(columns[col]->name);
    return caption != headerCaptions.end() ? caption->second : columns[col]->name;
}

void wxXmlGridTable::SetHeaderCaptions(const wxString& pairs)
{
    // The '\0' turns off wxSplit's escape character, so a backslash is ordinary text. Captions add
    // to those given earlier and replace only the same field's.
    for (const wxString& pair : wxSplit(pairs, ',', '\0'))
    {
        const wxString field = pair.BeforeFirst(':');
        // BeforeFirst returns the whole text when there is no colon, hence the second test. Only
        // the first colon divides: "A:B:C" heads field A with "B:C".
        if (!field.empty() && pair.Contains(":"))
            headerCaptions[field] = pair.AfterFirst(':');
    }
}

// Whatever is returned carries a reference that the caller releases, so each path has to hand out
// one of its own.
wxGridCellAttr* wxXmlGridTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind)
{
    if (col < 0 || col >= GetNumberCols())
        return nullptr;
    // Attributes the grid set on single cells (row colours) live in the
    // provider; the column's own attribute is shared by the other cells.
    if (kind == wxGridCellAttr::Cell)
        return wxGridTableBase::GetAttr(row, col, kind);
    wxGridCellAttr* columnAttr = columns[col]->attr;
    wxGridCellAttr* cellAttr =
        GetAttrProvider() ? wxGridTableBase::GetAttr(row, col, wxGridCellAttr::Cell) : nullptr;
    if (!cellAttr)
    {
        // Without this extra reference the caller's release would free the attribute while the
        // column still uses it.
        columnAttr->IncRef();
        return columnAttr;
    }
    // A clone is coloured instead of the shared attribute, which would colour the whole column.
    // Only colours and font come from the cell; alignment and the read-only flag stay the
    // column's.
    wxGridCellAttr* merged = columnAttr->Clone();
    if (cellAttr->HasBackgroundColour())
        merged->SetBackgroundColour(cellAttr->GetBackgroundColour());
    if (cellAttr->HasTextColour())
        merged->SetTextColour(cellAttr->GetTextColour());
    if (cellAttr->HasFont())
        merged->SetFont(cellAttr->GetFont());
    // Gives back the reference obtained from the provider; the clone's own one goes to the caller.
    cellAttr->DecRef();
    return merged;
}

// ---- hooks

wxString wxXmlGridTable::CellTextHook(int, int)
{
    return wxString();
}

long wxXmlGridTable::CellNumberHook(int, int)
{
    return -1;
}

// ---- settings

bool wxXmlGridTable::SetColumns(const wxString& text)
{
    // Like the other settings here, this is used from the next Rebuild and answers true for
    // whatever text it is given.
    model.columnFields = ParseListColumnFields(text);
    return true;
}

bool wxXmlGridTable::SetColumnWidths(const wxString& text)
{
    // The text is kept beside the parsed widths because GetColumnWidths hands it back as it was
    // given.
    columnWidthsText = text;
    model.columnWidths = ParseListColumnWidths(text);
    return true;
}

bool wxXmlGridTable::SetColumnMap(const wxString& text)
{
    model.columnMap = text;
    return true;
}

bool wxXmlGridTable::SetKeyField(const wxString& text)
{
    model.keyField = text;
    return true;
}

void wxXmlGridTable::AttachRecordset(TEngineRecordset* rs)
{
    // Null detaches the table: cells then read as blank and edits are ignored. The recordset is
    // not owned.
    recordset = rs;
    model.SetRecordset(rs);
    // A recordset that is already sorted keeps its order.
    if (recordset && !recordset->IsSorted())
        recordset->SetSort("");
}

void wxXmlGridTable::AttachRecordsetWithKey(TEngineRecordset* rs, const wxString& key)
{
    model.keyField = key;
    AttachRecordset(rs);
}

void wxXmlGridTable::SetGridSize(int width, int height)
{
    // Only stored; widths are worked out from it in ApplyColumnWidths, so it has to be set before
    // Rebuild.
    gridSize = wxSize(width, height);
}

void wxXmlGridTable::Rebuild()
{
    // The map goes in before the columns are built, and the widths come last because they are
    // written into the new column records.
    ApplyColumnMap();
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridTable::ApplyColumnMap()
{
    model.ApplyColumnMap();
}

void wxXmlGridTable::BuildColumns()
{
    columns.clear();
    // This map points into the records just freed, so both containers are emptied together.
    columnsByName.clear();
    model.BuildColumns();
    for (const TListColumn& shown : model.GetColumns())
    {
        auto column = std::make_unique<TXmlGridColumn>();
        column->name = shown.caption;
        column->alignment = ColumnAlignment(shown.type, wxALIGN_LEFT, wxALIGN_CENTRE, wxALIGN_RIGHT);
        column->attr->SetReadOnly(true);
        column->attr->SetAlignment(column->alignment, wxALIGN_CENTRE);
        // When two columns share a caption the later one takes the entry, so a width given for
        // that name leaves the earlier column at its default 80.
        columnsByName[shown.caption] = column.get();
        columns.push_back(std::move(column));
    }
}

void wxXmlGridTable::Populate()
{
    if (!recordset || recordset->GetRowCount() == 0)
        return;
    if (quiet)
        recordset->showMessages = false;
    model.Arrange();
}

void wxXmlGridTable::ApplyColumnWidths()
{
    // Widths are matched by caption, the name of a grid column.
    for (const TListColumnWidth& entry : model.WidthsFor(gridSize.GetWidth()))
        if (TXmlGridColumn* column = FindColumnRecord(entry.name))
            column->width = entry.width;
}

TXmlGridColumn* wxXmlGridTable::FindColumnRecord(const wxString& name) const
{
    auto it = columnsByName.find(name);
    return it == columnsByName.end() ? nullptr : it->second;
}

void wxXmlGridTable::SetRowFilter(const wxString& text)
{
    if (text == rowFilterText)
        return;
    // Taken before the model is rearranged, since GetNumberRows always gives the present count.
    const int before = GetNumberRows();
    rowFilterText = text;
    model.rowFilter = ParseListRowFilter(text);
    Populate();
    NotifyRowCount(before);
}

void wxXmlGridTable::SetSort(const wxString& field, bool ascending)
{
    model.sortField = field;
    model.ascending = ascending;
}

void wxXmlGridTable::Repopulate()
{
    const int before = GetNumberRows();
    if (recordset && !recordset->IsSorted())
        recordset->SetSort("");
    ApplyColumnMap();
    Populate();
    NotifyRowCount(before);
}

// The grid keeps a row count of its own and has to be told of changes. Going from 10 rows to 7
// reports 3 rows deleted at position 7, and from 7 to 10 reports 3 appended. The change is always
// reported at the end, wherever rows really came or went, because the refresh afterwards redraws
// the cells anyway, also when the count is equal.
void wxXmlGridTable::NotifyRowCount(int before)
{
    wxGrid* grid = GetView();
    if (!grid)
        return;
    const int after = GetNumberRows();
    if (after < before)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
        grid->ProcessTableMessage(message);
    }
    else if (after > before)
    {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
        grid->ProcessTableMessage(message);
    }
    grid->ForceRefresh();
}

void wxXmlGridTable::SetCellFormatter(CellFormatter formatter)
{
    // The formatter lives in the recordset, so one has to be attached before this call.
    if (recordset)
        recordset->fieldFormatter = std::move(formatter);
}

void wxXmlGridTable::SetColumnAliases(const wxString& text)
{
    if (recordset)
        recordset->SetColumnAliases(text);
}

void wxXmlGridTable::AddColumnAlias(const wxString& name, const wxString& caption)
{
    if (recordset)
        recordset->AddColumnAlias(name, caption);
}

wxString wxXmlGridTable::GetColumnField(int col) const
{
    // Returns the column's name, which is its caption from the model; FieldOfColumn gives the
    // answer field.
    return col >= 0 && col < static_cast<int>(columns.size()) ? columns[col]->name : wxString();
}

// ---- ids

long wxXmlGridTable::GetRowId(int row)
{
    // Without a key field there is no id to read.
    if (model.keyField.empty())
        return 0;
    return model.GetId(row);
}

wxString wxXmlGridTable::GetIdList()
{
    // Collected anew at each call, in the order shown. Without a key field each entry is 0, one
    // per row.
    ids.clear();
    wxString list;
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        ids.push_back(GetRowId(r));
        CommaListAppend(list, LongToStr(ids.back()));
    }
    return list;
}

} // namespace szk
