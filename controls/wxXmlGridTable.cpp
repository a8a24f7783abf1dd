#include "controls/wxXmlGridTable.h"
#include "controls/ColumnAlignment.h"
#include "controls/ListExports.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <cmath>

namespace szk
{
TXmlGridColumn::TXmlGridColumn() : attr(new wxGridCellAttr) {}

TXmlGridColumn::~TXmlGridColumn()
{
    attr->DecRef();
}

wxXmlGridTable::wxXmlGridTable() = default;

wxXmlGridTable::~wxXmlGridTable() = default;

// ---- cells

int wxXmlGridTable::GetNumberRows()
{
    return recordset ? recordset->GetIndexCount() : 0;
}

int wxXmlGridTable::GetNumberCols()
{
    return static_cast<int>(columns.size());
}

bool wxXmlGridTable::IsEmptyCell(int, int)
{
    return false;
}

bool wxXmlGridTable::GoToRow(int row)
{
    if (!recordset || row < 0 || row >= recordset->GetIndexCount())
        return false;
    recordset->SetCurrentRow(recordset->RowAt(row));
    return true;
}

wxString wxXmlGridTable::GetValue(int row, int col)
{
    if (col < 0 || col >= GetNumberCols() || !GoToRow(row))
        return wxString();
    return recordset->GetField(recordset->NameOfAlias(columns[col]->name), 1);
}

void wxXmlGridTable::SetValue(int row, int col, const wxString& value)
{
    if (col < 0 || col >= GetNumberCols() || !GoToRow(row))
        return;
    recordset->SetField(recordset->GetCurrentRow(), recordset->NameOfAlias(columns[col]->name), value, 1);
}

wxString wxXmlGridTable::GetRowLabelValue(int row)
{
    return wxString::Format("%d", row + 1);
}

wxString wxXmlGridTable::GetColLabelValue(int col)
{
    return col >= 0 && col < GetNumberCols() ? columns[col]->name : wxString();
}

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
        columnAttr->IncRef();
        return columnAttr;
    }
    wxGridCellAttr* merged = columnAttr->Clone();
    if (cellAttr->HasBackgroundColour())
        merged->SetBackgroundColour(cellAttr->GetBackgroundColour());
    if (cellAttr->HasTextColour())
        merged->SetTextColour(cellAttr->GetTextColour());
    if (cellAttr->HasFont())
        merged->SetFont(cellAttr->GetFont());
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
    columnList = text;
    return true;
}

bool wxXmlGridTable::SetColumnWidths(const wxString& text)
{
    columnWidths = text;
    return true;
}

bool wxXmlGridTable::SetColumnMap(const wxString& text)
{
    columnMap = text;
    return true;
}

bool wxXmlGridTable::SetKeyField(const wxString& text)
{
    keyField = text;
    return true;
}

void wxXmlGridTable::AttachRecordset(TEngineRecordset* rs)
{
    recordset = rs;
    if (recordset && !recordset->IsSorted())
        recordset->SetSort("");
}

void wxXmlGridTable::AttachRecordsetWithKey(TEngineRecordset* rs, const wxString& key)
{
    keyField = key;
    AttachRecordset(rs);
}

void wxXmlGridTable::SetGridSize(int width, int height)
{
    gridSize = wxSize(width, height);
}

void wxXmlGridTable::Rebuild()
{
    ApplyColumnMap();
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridTable::ApplyColumnMap()
{
    if (recordset && !columnMap.empty())
        recordset->SetColumnMap(columnMap);
}

void wxXmlGridTable::BuildColumns()
{
    columns.clear();
    columnsByName.clear();
    if (!recordset)
        return;
    auto add = [this](const wxString& name, long type)
    {
        auto column = std::make_unique<TXmlGridColumn>();
        column->name = name;
        column->alignment = ColumnAlignment(type, wxALIGN_LEFT, wxALIGN_CENTRE, wxALIGN_RIGHT);
        column->attr->SetReadOnly(true);
        column->attr->SetAlignment(column->alignment, wxALIGN_CENTRE);
        columnsByName[name] = column.get();
        columns.push_back(std::move(column));
    };
    if (columnList.empty())
    {
        for (int n = 1; n <= recordset->GetColumnCount(); ++n)
        {
            if (recordset->GetColumnName(n, 1) == keyField)
                continue;
            add(recordset->GetColumnCaption(n), recordset->GetColumnTypeAt(n));
        }
    }
    else
    {
        for (const wxString& piece : SplitCommaList(columnList))
            add(recordset->AliasOf(piece), recordset->GetColumnType(piece, 1));
    }
}

void wxXmlGridTable::Populate()
{
    if (!recordset || recordset->GetRowCount() == 0)
        return;
    if (quiet)
        recordset->showMessages = false;
    recordset->SetFilter(rowFilter);
    recordset->ascending = ascending;
    if (!sortKey.empty())
        recordset->SetSort(sortKey);
}

void wxXmlGridTable::ApplyColumnWidths()
{
    if (columnWidths.empty())
        return;
    for (const wxString& entry : SplitCommaList(columnWidths))
    {
        const wxString name = entry.BeforeFirst(':');
        const wxString widthText = entry.AfterFirst(':');
        int width;
        if (widthText.Contains("%"))
            width = static_cast<int>(
                std::floor(StrToLongOrZero(widthText.BeforeFirst('%')) * gridSize.GetWidth() / 100.0 + 0.5));
        else
            width = static_cast<int>(StrToLongOrZero(widthText));
        widthsByName[name] = width;
        if (TXmlGridColumn* column = FindColumnRecord(name))
            column->width = width;
    }
}

TXmlGridColumn* wxXmlGridTable::FindColumnRecord(const wxString& name) const
{
    auto it = columnsByName.find(name);
    return it == columnsByName.end() ? nullptr : it->second;
}

void wxXmlGridTable::SetRowFilter(const wxString& text)
{
    if (text == rowFilter)
        return;
    const int before = GetNumberRows();
    rowFilter = text;
    Populate();
    NotifyRowCount(before);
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
    return col >= 0 && col < static_cast<int>(columns.size()) ? columns[col]->name : wxString();
}

// ---- ids

long wxXmlGridTable::GetRowId(int row)
{
    // Without a key field there is no id to read.
    if (keyField.empty() || !GoToRow(row))
        return 0;
    return StrToLong(recordset->GetField(keyField, 1));
}

wxString wxXmlGridTable::GetIdList()
{
    ids.clear();
    wxString list;
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        ids.push_back(GetRowId(r));
        CommaListAppend(list, LongToStr(ids.back()));
    }
    return list;
}

// ---- exports (every column shown)

wxString wxXmlGridTable::RowsToCsv()
{
    wxString text;
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < GetNumberCols(); ++c)
            cells.push_back(GetValue(r, c));
        text << ListExportCsvLine(cells);
    }
    return text;
}

wxString wxXmlGridTable::ToCsv()
{
    std::vector<wxString> names;
    for (const auto& column : columns)
        names.push_back(column->name);
    return ListExportCsvLine(names) + RowsToCsv();
}

wxString wxXmlGridTable::RowsToHtml()
{
    wxString text;
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < GetNumberCols(); ++c)
            cells.push_back(GetValue(r, c));
        text << ListExportHtmlRow(cells);
    }
    return text;
}

wxString wxXmlGridTable::ToHtmlTable()
{
    std::vector<wxString> names;
    for (const auto& column : columns)
        names.push_back(column->name);
    return ListExportHtmlTableHead(names) + RowsToHtml() + ListExportHtmlTableEnd();
}

wxString wxXmlGridTable::ToHtmlPage()
{
    return ListExportHtmlPage(ToHtmlTable());
}

void wxXmlGridTable::ShowInSpreadsheet()
{
    ListExportOpenInSpreadsheet(ToHtmlPage());
}
} // namespace szk
