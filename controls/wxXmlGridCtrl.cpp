/*
 * Runs a command through a loader, lets a list model arrange the answer's rows and copies the
 * shown cells into a string-table grid. A full load goes Run, BuildColumns, Populate,
 * ApplyColumnWidths in that order, because the cells need their columns and widths are matched
 * against the header labels. Grid column 0 holds row numbers, so model column c sits in grid
 * column c + 1. The recordset pointer and the model's one must name the same object, either the
 * loader's own rows or a table attached from outside.
 */
#include "controls/wxXmlGridCtrl.h"
#include "controls/ListModelExports.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include <algorithm>
#include <wx/file.h>
#include <wx/strconv.h>
#include <wx/wupdlock.h>

namespace szk
{

wxIMPLEMENT_DYNAMIC_CLASS(wxXmlGridCtrl, wxGrid);

wxBEGIN_EVENT_TABLE(wxXmlGridCtrl, wxGrid)
    EVT_GRID_LABEL_LEFT_CLICK(wxXmlGridCtrl::OnLabelLeftClick)
wxEND_EVENT_TABLE()

wxXmlGridCtrl::wxXmlGridCtrl() : loader(std::make_unique<TListLoader>())
{
    // These rows belong to the loader, so the pointer is good only while that loader lives; Run
    // renews it when it swaps loaders.
    recordset = &loader->GetRows();
    model.SetRecordset(recordset);
}

wxXmlGridCtrl::wxXmlGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxGrid(parent, id, pos, size, style, name), loader(std::make_unique<TListLoader>())
{
    recordset = &loader->GetRows();
    model.SetRecordset(recordset);
    InitCtrl();
}

wxXmlGridCtrl::~wxXmlGridCtrl() = default;

void wxXmlGridCtrl::InitCtrl()
{
    // SetTable is told to take ownership, so the grid deletes the table and this pointer must not
    // be deleted here.
    stringTable = new wxGridStringTable(0, 0);
    SetTable(stringTable, true, wxGridSelectCells);
    EnableGridLines(true);
}

bool wxXmlGridCtrl::Run(wxString cmd, bool showErrors, bool background)
{
    auto next = std::make_unique<TListLoader>();
    if (!next->Load(cmd, showErrors, background))
        return false;
    // Has to be asked before the move, which destroys the old loader and its rows. An attached
    // recordset is not the loader's and stays the one shown.
    const bool ownRows = recordset == &loader->GetRows();
    loader = std::move(next);
    if (ownRows)
    {
        // Until both pointers are renewed the model still refers to rows that went with the old
        // loader, so nothing may use it in between.
        recordset = &loader->GetRows();
        model.SetRecordset(recordset);
    }
    return true;
}

bool wxXmlGridCtrl::Load(const wxString& cmd, bool showErrors, bool background)
{
    wxWindowUpdateLocker frozen(this);
    if (!Run(cmd, showErrors, background))
        return false;
    BuildColumns();
    Populate();
    ApplyColumnWidths();
    return true;
}

bool wxXmlGridCtrl::LoadWithKey(const wxString& cmd, const wxString& key, bool showErrors, bool background)
{
    // Set before loading, since Populate reads the key field to collect the row ids.
    model.keyField = key;
    return Load(cmd, showErrors, background);
}

void wxXmlGridCtrl::Rerun()
{
    if (GetCommand().empty())
        return;
    wxWindowUpdateLocker frozen(this);
    if (!Run(GetCommand(), true, false))
        return;
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridCtrl::Requery()
{
    if (GetCommand().empty())
        return;
    if (!Run(GetCommand(), true, false))
        return;
    wxWindowUpdateLocker frozen(this);
    Populate();
}

void wxXmlGridCtrl::ShowAnswer(wxXmlNode* node)
{
    wxWindowUpdateLocker frozen(this);
    loader->AttachAnswer(node);
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridCtrl::AttachRecordset(TEngineRecordset* rs)
{
    // Null keeps the present recordset and only rebuilds the grid from it. A table given here is
    // not owned and must outlive its use by the grid.
    if (rs)
    {
        recordset = rs;
        model.SetRecordset(rs);
    }
    BuildColumns();
    Populate();
    ApplyColumnWidths();
}

void wxXmlGridCtrl::AttachRecordsetWithKey(TEngineRecordset* rs, const wxString& key)
{
    model.keyField = key;
    AttachRecordset(rs);
}

void wxXmlGridCtrl::SetKeyField(const wxString& text)
{
    // The new key shows after the command has run again; with no command it is only stored for the
    // next filling.
    model.keyField = text;
    Rerun();
}

void wxXmlGridCtrl::SetColumns(const wxString& text)
{
    model.columnFields = ParseListColumnFields(text);
    Rerun();
}

void wxXmlGridCtrl::SetColumnWidths(const wxString& text)
{
    model.columnWidths = ParseListColumnWidths(text);
    Rerun();
}

void wxXmlGridCtrl::SetRowFilter(const wxString& text)
{
    // The same text again costs nothing. A new one rearranges the rows already held, without
    // running the command.
    if (text == rowFilterText)
        return;
    rowFilterText = text;
    model.rowFilter = ParseListRowFilter(text);
    Populate();
}

void wxXmlGridCtrl::SelectFromEvent(const wxGridEvent& event)
{
    selectedRow = event.GetRow();
    // A row outside the collected ids, such as -1, gives id 0.
    selectedId =
        selectedRow >= 0 && selectedRow < static_cast<int>(ids.size()) ? StrToLong(ids[selectedRow]) : 0;
}

void wxXmlGridCtrl::BuildColumns()
{
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    // The ids run parallel to the rows, so they go together with them.
    ids.clear();
    model.BuildColumns();
    auto add = [this](const wxString& label)
    {
        AppendCols(1);
        SetColLabelValue(GetNumberCols() - 1, label);
    };
    add("L.p.");
    SetColSize(0, 50);
    for (const TListColumn& column : model.GetColumns())
        add(column.field);
}

void wxXmlGridCtrl::Populate()
{
    if (!recordset || recordset->GetRowCount() == 0)
        return;
    if (quiet)
        recordset->showMessages = false;
    // The order is taken from sortKey at each filling and is always ascending: a second click on
    // the same header does not reverse it.
    model.sortField = sortKey;
    model.ascending = true;
    model.Arrange();
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    ids.clear();
    const long count = model.GetRowCount();
    if (count == 0)
        return;
    AppendRows(static_cast<int>(count));
    // The model may have more columns than the grid when rows are refilled without rebuilding the
    // headers. With 6 model columns and 5 grid columns, min(6, 4) fills grid columns 1 to 4 and
    // writes nothing past the end.
    const int columns = std::min(model.GetColumnCount(), GetNumberCols() - 1);
    for (long r = 0; r < count; ++r)
    {
        // A row without a key still gets a blank entry, so that an index into ids remains a row
        // number.
        ids.push_back(model.keyField.empty() ? wxString() : wxString::Format("%ld", model.GetId(r)));
        for (int c = 0; c < columns; ++c)
            SetCellValue(static_cast<int>(r), c + 1, model.GetShownCell(r, c));
    }
}

void wxXmlGridCtrl::ApplyColumnWidths()
{
    // Automatic sizing comes first, so that the widths set by name override it.
    if (autoSize)
        AutoSizeColumns(false);
    for (const TListColumnWidth& entry : model.WidthsFor(GetSize().GetWidth()))
    {
        for (int c = 1; c < GetNumberCols(); ++c)
        {
            if (GetColLabelValue(c) == entry.name)
            {
                SetColSize(c, entry.width);
                break;
            }
        }
    }
}

void wxXmlGridCtrl::OnLabelLeftClick(wxGridEvent& event)
{
    const int col = event.GetCol();
    // A negative column means a row label or the corner was clicked; Skip leaves that to the
    // grid's own handling.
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

void wxXmlGridCtrl::SaveCsv(const wxString& path)
{
    wxFile file;
    // Appending means that saving twice to one path puts the text there twice. A file that cannot
    // be opened ends the call with nothing written.
    if (!file.Open(path, wxFile::write_append))
        return;
    file.Write(ListModelFieldCsv(model), wxCSConv("windows-1250"));
}
} // namespace szk
