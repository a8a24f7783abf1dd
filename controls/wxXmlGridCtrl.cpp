#include "controls/wxXmlGridCtrl.h"
#include "controls/ListExports.h"
#include "core/EngineExecute.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <wx/file.h>
#include <wx/strconv.h>
#include <wx/wupdlock.h>
#include <wx/xml/xml.h>

namespace szk
{

wxIMPLEMENT_DYNAMIC_CLASS(wxXmlGridCtrl, wxGrid);

wxBEGIN_EVENT_TABLE(wxXmlGridCtrl, wxGrid)
    EVT_GRID_LABEL_LEFT_CLICK(wxXmlGridCtrl::OnLabelLeftClick)
wxEND_EVENT_TABLE()

wxXmlGridCtrl::wxXmlGridCtrl()
{
    ownRecordset = std::make_unique<TEngineRecordset>();
    recordset = ownRecordset.get();
}

wxXmlGridCtrl::wxXmlGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxGrid(parent, id, pos, size, style, name)
{
    ownRecordset = std::make_unique<TEngineRecordset>();
    recordset = ownRecordset.get();
    InitCtrl();
}

wxXmlGridCtrl::~wxXmlGridCtrl() = default;

void wxXmlGridCtrl::InitCtrl()
{
    stringTable = new wxGridStringTable(0, 0);
    SetTable(stringTable, true, wxGridSelectCells);
    EnableGridLines(true);
}

bool wxXmlGridCtrl::Load(const wxString& cmd, bool showErrors, bool background)
{
    wxWindowUpdateLocker frozen(this);
    std::unique_ptr<wxXmlNode> newAnswer;
    wxString text;
    if (!EngineExecute(cmd, newAnswer, text, showErrors, background))
        return false;
    answer = std::move(newAnswer);
    answerText = text;
    ShowAnswer(answer.get());
    command = cmd;
    return true;
}

bool wxXmlGridCtrl::LoadWithKey(const wxString& cmd, const wxString& key, bool showErrors, bool background)
{
    keyField = key;
    return Load(cmd, showErrors, background);
}

void wxXmlGridCtrl::Rerun()
{
    if (command.empty())
        return;
    wxWindowUpdateLocker frozen(this);
    std::unique_ptr<wxXmlNode> newAnswer;
    wxString text;
    if (!EngineExecute(command, newAnswer, text, true, false))
        return;
    answer = std::move(newAnswer);
    answerText = text;
    ShowAnswer(answer.get());
}

void wxXmlGridCtrl::Refresh()
{
    if (command.empty())
        return;
    std::unique_ptr<wxXmlNode> newAnswer;
    wxString text;
    if (!EngineExecute(command, newAnswer, text, true, false))
        return;
    wxWindowUpdateLocker frozen(this);
    answer = std::move(newAnswer);
    answerText = text;
    AttachOwn();
    Populate();
}

void wxXmlGridCtrl::AttachOwn()
{
    // A text-row answer keeps its rows in the answer text.
    const bool textRows = answer && answer->GetName() == "SDATA";
    ownRecordset->Attach(answer.get(), textRows ? answerText : wxString());
}

void wxXmlGridCtrl::ShowAnswer(wxXmlNode* node)
{
    wxWindowUpdateLocker frozen(this);
    if (node == answer.get())
        AttachOwn();
    else
        ownRecordset->Attach(node, wxString());
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridCtrl::AttachRecordset(TEngineRecordset* rs)
{
    if (rs)
        recordset = rs;
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridCtrl::AttachRecordsetWithKey(TEngineRecordset* rs, const wxString& key)
{
    keyField = key;
    AttachRecordset(rs);
}

void wxXmlGridCtrl::SetKeyField(const wxString& text)
{
    keyField = text;
    Rerun();
}

void wxXmlGridCtrl::SetColumns(const wxString& text)
{
    columnList = text;
    Rerun();
}

void wxXmlGridCtrl::SetColumnWidths(const wxString& text)
{
    columnWidths = text;
    Rerun();
}

void wxXmlGridCtrl::SetRowFilter(const wxString& text)
{
    if (text == rowFilter)
        return;
    rowFilter = text;
    Populate();
}

void wxXmlGridCtrl::SelectFromEvent(const wxGridEvent& event)
{
    selectedRow = event.GetRow();
    selectedId =
        selectedRow >= 0 && selectedRow < static_cast<int>(ids.size()) ? StrToLong(ids[selectedRow]) : 0;
}

void wxXmlGridCtrl::BuildColumns()
{
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    ids.clear();
    auto add = [this](const wxString& label)
    {
        AppendCols(1);
        SetColLabelValue(GetNumberCols() - 1, label);
    };
    add("L.p.");
    SetColSize(0, 50);
    if (columnList.empty())
    {
        for (int n = 1; n <= recordset->GetColumnCount(); ++n)
        {
            const wxString name = recordset->GetColumnName(n, TFieldNameKind::Mapped);
            if (name != keyField)
                add(name);
        }
    }
    else
    {
        for (const wxString& piece : SplitCommaList(columnList))
            add(piece);
    }
}

void wxXmlGridCtrl::Populate()
{
    if (!recordset || recordset->GetRowCount() == 0)
        return;
    if (quiet)
        recordset->showMessages = false;
    struct Line
    {
        wxString order;
        wxString key;
        std::vector<wxString> cells;
    };
    std::vector<Line> lines;
    const wxString filterField = rowFilter.BeforeFirst(':');
    const wxString pattern = StrToUpper(rowFilter.AfterFirst(':'));
    std::vector<wxString> labels;
    for (int c = 1; c < GetNumberCols(); ++c)
        labels.push_back(GetColLabelValue(c));
    for (recordset->First(); !recordset->Eof(); recordset->Next())
    {
        if (!rowFilter.empty() &&
            !StrToUpper(recordset->GetField(filterField, TFieldNameKind::Mapped)).Matches(pattern))
            continue;
        Line line;
        line.key = keyField.empty() ? wxString() : recordset->GetField(keyField, TFieldNameKind::Mapped);
        line.order =
            sortKey.empty() ? wxString() : StrToUpper(recordset->GetField(sortKey, TFieldNameKind::Mapped));
        line.order << "~" << line.key;
        for (const wxString& label : labels)
        {
            line.cells.push_back(recordset->GetField(label, TFieldNameKind::Mapped));
            line.order << "~" << line.cells.back();
        }
        lines.push_back(std::move(line));
    }
    // Cells are kept apart from the sort text, so a "~" inside a value
    // cannot move it to another column.
    if (!sortKey.empty())
        std::sort(lines.begin(), lines.end(),
                  [](const Line& a, const Line& b) { return a.order.compare(b.order) < 0; });
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    ids.clear();
    if (lines.empty())
        return;
    AppendRows(static_cast<int>(lines.size()));
    for (size_t r = 0; r < lines.size(); ++r)
    {
        ids.push_back(lines[r].key);
        for (size_t c = 0; c < lines[r].cells.size(); ++c)
            SetCellValue(static_cast<int>(r), static_cast<int>(c + 1), lines[r].cells[c]);
    }
}

void wxXmlGridCtrl::ApplyColumnWidths()
{
    if (autoSize)
        AutoSizeColumns(false);
    for (const wxString& entry : SplitCommaList(columnWidths))
    {
        const wxString name = entry.BeforeFirst(':');
        for (int c = 1; c < GetNumberCols(); ++c)
        {
            if (GetColLabelValue(c) == name)
            {
                SetColSize(c, static_cast<int>(StrToLong(entry.AfterFirst(':'))));
                break;
            }
        }
    }
}

void wxXmlGridCtrl::OnLabelLeftClick(wxGridEvent& event)
{
    const int col = event.GetCol();
    if (col < 0)
    {
        event.Skip();
        return;
    }
    if (quiet || sortLocked)
        return;
    if (GetColLabelValue(col) == "L.p.")
        return;
    sortKey = GetColLabelValue(col);
    Populate();
}

wxString wxXmlGridCtrl::ToCsv()
{
    auto line = [](const std::vector<wxString>& cells)
    {
        wxString text;
        for (size_t i = 0; i < cells.size(); ++i)
        {
            if (i)
                text << ";";
            text << ListExportCsvField(cells[i]);
        }
        return text + "\n";
    };
    std::vector<wxString> labels;
    for (int c = 1; c < GetNumberCols(); ++c)
        labels.push_back(GetColLabelValue(c));
    wxString text = line(labels);
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        std::vector<wxString> cells;
        for (int c = 1; c < GetNumberCols(); ++c)
            cells.push_back(GetCellValue(r, c));
        text << line(cells);
    }
    return text;
}

wxString wxXmlGridCtrl::ToHtmlPage()
{
    wxString text = "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\"> <html><head>   "
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">   "
                    "<title>_raport</title></head><body>&nbsp;<table BORDER CELLSPACING=0  WIDTH=\"100%\" >";
    text << "<tr><th NOWRAP>Dane</th>";
    for (int c = 0; c < GetNumberCols(); ++c)
        text << "<th>" << ListExportHtmlText(GetColLabelValue(c)) << "</th>";
    text << "</tr>\n";
    for (int r = 0; r < GetNumberRows(); ++r)
    {
        text << "<tr><td NOWRAP>" << (r + 1) << "</td>";
        for (int c = 0; c < GetNumberCols(); ++c)
            text << "<td NOWRAP>" << ListExportHtmlText(GetCellValue(r, c)) << "</td>";
        text << "</tr>\n";
    }
    text << "</table></body></html>";
    return text;
}

void wxXmlGridCtrl::SaveCsv(const wxString& path)
{
    wxFile file;
    if (!file.Open(path, wxFile::write_append))
        return;
    file.Write(ToCsv(), wxCSConv("windows-1250"));
}
} // namespace szk
