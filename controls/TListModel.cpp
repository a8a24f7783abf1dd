#include "controls/TListModel.h"
#include "controls/ListExports.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <cmath>
#include <unordered_map>
#include <wx/strconv.h>

namespace szk
{
namespace
{
// Windows-1250 bytes of a text, for byte-wise ordering; a character without
// a code there becomes "?".
std::string TListModelCp1250(const wxString& text)
{
    static const std::unordered_map<wchar_t, unsigned char> table = []
    {
        std::unordered_map<wchar_t, unsigned char> map;
        wxCSConv conv("windows-1250");
        for (int b = 128; b < 256; ++b)
        {
            const char in[2] = {static_cast<char>(b), 0};
            const wxString w(in, conv);
            if (w.length() == 1)
                map[static_cast<wchar_t>(w[0].GetValue())] = static_cast<unsigned char>(b);
        }
        return map;
    }();
    std::string bytes;
    bytes.reserve(text.length());
    for (wxUniChar c : text)
    {
        const wxUniChar::value_type v = c.GetValue();
        if (v < 128)
            bytes.push_back(static_cast<char>(v));
        else
        {
            auto it = table.find(static_cast<wchar_t>(v));
            bytes.push_back(it == table.end() ? '?' : static_cast<char>(it->second));
        }
    }
    return bytes;
}
} // namespace

// ---- columns

void TListModel::ApplyColumnMap()
{
    if (recordset && !columnMap.empty())
        recordset->SetColumnMap(columnMap);
}

void TListModel::BuildColumns()
{
    columns.clear();
    if (!recordset)
        return;
    if (columnList.empty())
    {
        for (int n = 1; n <= recordset->GetColumnCount(); ++n)
        {
            if (recordset->GetColumnName(n, TFieldNameKind::Mapped) == keyField)
                continue;
            columns.push_back({recordset->GetColumnCaption(n), recordset->GetColumnTypeAt(n)});
        }
        return;
    }
    for (const wxString& name : SplitCommaList(columnList))
        columns.push_back({recordset->AliasOf(name), recordset->GetColumnType(name, TFieldNameKind::Mapped)});
}

std::vector<wxString> TListModel::GetCaptions() const
{
    std::vector<wxString> captions;
    for (const TListColumn& column : columns)
        captions.push_back(column.caption);
    return captions;
}

wxString TListModel::FieldOf(int column) const
{
    if (!recordset || column < 0 || column >= GetColumnCount())
        return wxString();
    return recordset->NameOfAlias(columns[column].caption);
}

int TListModel::FindField(const wxString& field) const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        if (FieldOf(c) == field)
            return c;
    return -1;
}

std::vector<TListColumnWidth> TListModel::ParseWidths(int totalWidth) const
{
    std::vector<TListColumnWidth> widths;
    for (const wxString& entry : SplitCommaList(columnWidths))
    {
        const wxString name = entry.BeforeFirst(':');
        const wxString widthText = entry.AfterFirst(':');
        int width;
        if (widthText.Contains("%"))
            width = static_cast<int>(
                std::floor(StrToLongOrZero(widthText.BeforeFirst('%')) * totalWidth / 100.0 + 0.5));
        else
            width = static_cast<int>(StrToLongOrZero(widthText));
        widths.push_back({name, width});
    }
    return widths;
}

// ---- rows

bool TListModel::CurrentRowPasses() const
{
    if (rowFilter.empty())
        return true;
    const wxString field = rowFilter.BeforeFirst(':');
    const wxString pattern = rowFilter.AfterFirst(':');
    return StrToUpper(recordset->GetField(field, TFieldNameKind::Mapped)).Matches(StrToUpper(pattern));
}

long TListModel::KeyOfCurrent() const
{
    return StrToLong(recordset->GetField(keyField, TFieldNameKind::Mapped));
}

void TListModel::ApplyToIndex()
{
    recordset->SetFilter(rowFilter);
    recordset->ascending = ascending;
    if (!sortField.empty())
        recordset->SetSort(sortField);
}

std::string TListModel::ByteOrderKey(long id, const std::vector<wxString>& cells) const
{
    wxString text =
        wxString::Format("%s~%ld", StrToUpper(recordset->GetField(sortField, TFieldNameKind::Mapped)), id);
    for (const wxString& cell : cells)
        text << "~" << cell;
    return TListModelCp1250(text);
}

// ---- exports

wxString TListModel::CsvHeader() const
{
    return ListExportCsvLine(GetCaptions());
}

wxString TListModel::CsvRows(long rowCount, const CellReader& cell) const
{
    wxString text;
    for (long r = 0; r < rowCount; ++r)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < GetColumnCount(); ++c)
            cells.push_back(cell(r, c));
        text << ListExportCsvLine(cells);
    }
    return text;
}

wxString TListModel::HtmlRows(long rowCount, const CellReader& cell) const
{
    wxString text;
    for (long r = 0; r < rowCount; ++r)
    {
        std::vector<wxString> cells;
        for (int c = 0; c < GetColumnCount(); ++c)
            cells.push_back(cell(r, c));
        text << ListExportHtmlRow(cells);
    }
    return text;
}

wxString TListModel::HtmlTable(const wxString& htmlRows) const
{
    return ListExportHtmlTableHead(GetCaptions()) + htmlRows + ListExportHtmlTableEnd();
}

wxString TListModel::HtmlPage(const wxString& htmlTable)
{
    return ListExportHtmlPage(htmlTable);
}

void TListModel::OpenInSpreadsheet(const wxString& htmlPage)
{
    ListExportOpenInSpreadsheet(htmlPage);
}
} // namespace szk
