/*
 * Shows a command's answer or an attached recordset in a list control: a model arranges the rows
 * and Populate copies each shown cell into the control. List column 0 is the row number and model
 * column c is list column c + 1; list row i is model row i. FillRows does the full work of map,
 * columns, rows and widths, while Requery, sorting and filtering refill the rows alone and then
 * select the same record again. The selection is held both in the control and in selectedIndex
 * with selectedId, which SelectRow and the event handlers keep in step.
 */
#include "controls/wxXmlListCtrl.h"
#include "controls/ColumnAlignment.h"
#include "controls/ListModelExports.h"
#include "controls/THeaderHeightCache.h"
#include "controls/TListHeaderFollower.h"
#include "core/FieldCaptions.h"
#include "core/TEngineRecordset.h"
#include "core/TextHelpers.h"
#include "core/XmlHelpers.h"
#include <algorithm>
#include <map>
#include <optional>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/wupdlock.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int wxXmlListCtrlSpreadsheetId = 1001;

// Draws a blue triangle on white and then makes white the mask colour, so that only the triangle
// shows on the header.
wxBitmap Arrow(bool up)
{
    wxBitmap bitmap(16, 16, 32);
    bitmap.UseAlpha();
    {
        // The inner block ends the drawing context before the bitmap is converted: a bitmap should
        // not be read while still selected into one.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLUE_PEN);
        dc.SetBrush(*wxBLUE_BRUSH);
        const wxPoint upPoints[] = {{8, 4}, {3, 11}, {13, 11}};
        const wxPoint downPoints[] = {{3, 4}, {13, 4}, {8, 11}};
        dc.DrawPolygon(3, up ? upPoints : downPoints);
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}

// A list is frozen while it is refilled only when it is on screen: freezing
// a hidden one walks its windows and saves no painting.
void FreezeWhenShown(wxWindow* list, std::optional<wxWindowUpdateLocker>& frozen)
{
    // The lock is made inside the caller's optional, so it lasts until the caller returns. A
    // hidden list leaves the optional empty.
    if (list->IsShownOnScreen())
        frozen.emplace(list);
}
} // namespace SZK_LOCAL
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxXmlListCtrl, wxListCtrl);

wxBEGIN_EVENT_TABLE(wxXmlListCtrl, wxListCtrl)
    EVT_LIST_COL_CLICK(wxID_ANY, wxXmlListCtrl::OnColumnClick)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, wxXmlListCtrl::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, wxXmlListCtrl::OnItemDeselected)
    EVT_CONTEXT_MENU(wxXmlListCtrl::OnContextMenu)
    EVT_MENU(SZK_LOCAL::wxXmlListCtrlSpreadsheetId, wxXmlListCtrl::OnOpenInSpreadsheet)
    EVT_SIZE(wxXmlListCtrl::OnSize)
wxEND_EVENT_TABLE()

wxXmlListCtrl::wxXmlListCtrl()
{
    Init();
}

wxXmlListCtrl::wxXmlListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxValidator& validator, const wxString& name)
{
    // Comes before Create, because creating the window can already send a size event and OnSize
    // asks the model.
    Init();
    Create(parent, id, pos, size, style, validator, name);
}

void wxXmlListCtrl::Init()
{
    UseRecordset(&loader.GetRows());
    THeaderHeightCache::Install();
    TListHeaderFollower::Install();
    // The handler captures nothing of the list, and Skip lets the control's own handling of the
    // colour change go on.
    Bind(wxEVT_SYS_COLOUR_CHANGED,
         [](wxSysColourChangedEvent& event)
         {
             THeaderHeightCache::Forget();
             event.Skip();
         });
}

void wxXmlListCtrl::UseRecordset(TEngineRecordset* table)
{
    // The table is not owned and has to live as long as the list shows it. Both pointers change
    // here together, or cells and captions would come from different tables.
    recordset = table;
    model.SetRecordset(table);
}

bool wxXmlListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxValidator& validator, const wxString& name)
{
    // Single selection is forced whatever style is asked for, as the class remembers just one
    // selected row.
    if (!wxListCtrl::Create(parent, id, pos, size, style | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL,
                            validator, name))
        return false;
    // The order of adding matters: image 0 is the up arrow and image 1 the down arrow, and
    // OnColumnClick picks them by number.
    images.Create(16, 16, true, 2);
    images.Add(SZK_LOCAL::Arrow(true));
    images.Add(SZK_LOCAL::Arrow(false));
    SetImageList(&images, wxIMAGE_LIST_SMALL);
    return true;
}

wxXmlListCtrl::~wxXmlListCtrl()
{
    // SetImageList does not take ownership. The images member is destroyed before the base
    // control, so the control has to let go of it first.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

// ---- commands

bool wxXmlListCtrl::Load(const wxString& cmd, bool showMessages, bool background)
{
    std::optional<wxWindowUpdateLocker> frozen;
    SZK_LOCAL::FreezeWhenShown(this, frozen);
    // A failed command still answers false, even when the list gets refilled from what the loader
    // received.
    if (!loader.Load(cmd, showMessages, background))
    {
        CheckAnswerAfterFailure();
        return false;
    }
    FillRows();
    return true;
}

bool wxXmlListCtrl::LoadWithKey(const wxString& cmd, const wxString& key, bool showMessages, bool background)
{
    model.keyField = key;
    return Load(cmd, showMessages, background);
}

bool wxXmlListCtrl::Rerun()
{
    // Having no command to run counts as success. The settings call this too, so before the first
    // command they are merely stored.
    if (GetCommand().empty())
        return true;
    std::optional<wxWindowUpdateLocker> frozen;
    SZK_LOCAL::FreezeWhenShown(this, frozen);
    if (!loader.Rerun(true, false))
    {
        CheckAnswerAfterFailure();
        return false;
    }
    FillRows();
    return true;
}

bool wxXmlListCtrl::Requery(bool showMessages, bool background)
{
    if (GetCommand().empty())
        return true;
    std::optional<wxWindowUpdateLocker> frozen;
    SZK_LOCAL::FreezeWhenShown(this, frozen);
    // The record, not the position, stays selected.
    const long oldIndex = selectedIndex;
    // Index and id are copied now because Populate resets both.
    const long oldId = oldIndex >= 0 ? GetSelectedId() : 0;
    if (!loader.Rerun(showMessages, background))
    {
        CheckAnswerAfterFailure();
        return false;
    }
    DeleteAllItems();
    model.ApplyColumnMap();
    Populate();
    // Rows added since the first filling may be wider than the columns.
    if (widenToCells > 0)
        WidenColumnsToCells(widenToCells);
    // A record that has gone is replaced by the row at its old place. If nothing was selected,
    // oldIndex is -1 and nothing gets selected.
    RestoreSelection(oldId, oldIndex);
    return true;
}

void wxXmlListCtrl::SetCommand(const wxString& cmd)
{
    loader.SetCommand(cmd);
    selectedId = 0;
}

void wxXmlListCtrl::ResetHeaderSort()
{
    // Only the stored order changes; the rows move at the next filling.
    model.sortField.clear();
    model.ascending = true;
    sortedColumn = -1;
}

void wxXmlListCtrl::DropRows()
{
    DeleteAllItems();
    selectedIndex = -1;
    selectedId = 0;
    // The answer and the model's copies of its rows are freed too.
    model.SetRecordset(recordset);
    // Released last, once neither the control nor the model refers to the rows any more.
    loader.Release();
}

void wxXmlListCtrl::CheckAnswerAfterFailure()
{
    // A command can fail after the loader's answer was replaced. The list is then filled from the
    // new answer, so that it does not go on with rows of the former one; otherwise the shown rows
    // stay.
    if (loader.AnswerReplaced())
        FillFromAnswer(loader.GetQuery().GetAnswer());
}

// ---- filling

void wxXmlListCtrl::FillFromAnswer(wxXmlNode* answer)
{
    loader.AttachAnswer(answer);
    FillRows();
}

void wxXmlListCtrl::FillRows()
{
    // Callers such as Load may hold a lock already. Window freezing is counted, so painting
    // resumes when the outermost lock goes.
    std::optional<wxWindowUpdateLocker> frozen;
    SZK_LOCAL::FreezeWhenShown(this, frozen);
    // Emptying an empty list still costs the control a full reset.
    if (GetItemCount() > 0)
        DeleteAllItems();
    selectedIndex = -1;
    selectedId = 0;
    // The map has to be applied before the columns are built, because the captions come out of the
    // model.
    model.ApplyColumnMap();
    BuildColumns();
    Populate();
    ApplyColumnWidths();
    // Widening comes last: it starts from the widths just set and only ever raises them.
    if (widenToCells > 0)
        WidenColumnsToCells(widenToCells);
}

void wxXmlListCtrl::AttachTable(TEngineRecordset* table)
{
    // Null keeps the present table and only refills the list.
    if (table)
    {
        // The formatter is kept in the recordset, so it is carried over before the switch. When
        // the old table has none, the new one keeps its own.
        if (recordset->fieldFormatter)
            table->fieldFormatter = recordset->fieldFormatter;
        UseRecordset(table);
    }
    FillRows();
}

void wxXmlListCtrl::AttachTableWithKey(TEngineRecordset* table, const wxString& key)
{
    model.keyField = key;
    AttachTable(table);
}

void wxXmlListCtrl::Repopulate()
{
    PopulateKeepingSelection();
}

void wxXmlListCtrl::RefreshRowsAt(const std::vector<long>&)
{
    // The list holds copies of the cells: all are copied again.
    PopulateKeepingSelection();
}

void wxXmlListCtrl::BuildColumns()
{
    // A table attached later gets the owner's captions too; given once to
    // a recordset whose captions changed in no other way since.
    if (recordset != captionsGivenTo || recordset->AliasChanges() != captionsGivenAt)
    {
        // Given before the model builds its columns, so that their captions already include these.
        for (const auto& [field, caption] : headerCaptions)
            recordset->AddColumnAlias(field, caption);
        captionsGivenTo = recordset;
        // Read after the loop, since adding the captions may itself count as a change and would
        // otherwise cause them to be given again at the next build.
        captionsGivenAt = recordset->AliasChanges();
    }
    model.BuildColumns();
    const wxString& fontKey = CaptionFontKey();
    // A list mostly shows the same captions again: their widths are kept
    // by place until the font or a caption changes.
    if (shownCaptionsFont != fontKey)
    {
        shownCaptionWidths.clear();
        shownCaptionsFont = fontKey;
    }
    // Looks at the same place first and measures only on a difference: if just the third caption
    // changed, only that one is asked for again and its slot overwritten.
    const auto captionWidth = [&](size_t at, const wxString& caption)
    {
        if (at < shownCaptionWidths.size() && shownCaptionWidths[at].first == caption)
            return shownCaptionWidths[at].second;
        const int width = CaptionWidth(caption, fontKey);
        // A place beyond the end gets its slot first; this happens at the first build and whenever
        // columns are added.
        if (at >= shownCaptionWidths.size())
            shownCaptionWidths.resize(at + 1);
        shownCaptionWidths[at] = {caption, width};
        return width;
    };
    // The captions are the model's own, named where they lie.
    struct Wanted
    {
        // Points at a text held elsewhere, so the model's columns, the static caption and
        // fieldCaptions must stay put until this method ends.
        const wxString* caption;
        int format;
        int width;
    };
    static const wxString ordinalCaption = "L.p.";
    std::vector<Wanted> wanted;
    wanted.reserve(model.GetColumns().size() + 1);
    wanted.push_back({&ordinalCaption, wxLIST_FORMAT_LEFT, 50});
    const std::vector<TListColumn>& columns = model.GetColumns();
    // A field its window gave no caption is headed by the field's caption.
    std::vector<wxString> fieldCaptions;
    // Room for the largest possible number is taken at once. Were the vector to grow later, its
    // texts would move and the pointers already stored in wanted would dangle.
    fieldCaptions.reserve(columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const wxString* caption = &columns[c].caption;
        if (IsFieldName(*caption))
        {
            fieldCaptions.push_back(FieldCaption(*caption));
            caption = &fieldCaptions.back();
        }
        // A column starts no narrower than the control's default width and no narrower than its
        // caption.
        wanted.push_back(
            {caption,
             ColumnAlignment(columns[c].type, wxLIST_FORMAT_LEFT, wxLIST_FORMAT_CENTRE, wxLIST_FORMAT_RIGHT),
             std::max(int(wxLIST_DEFAULT_COL_WIDTH), captionWidth(c, *caption))});
    }
    // Inserting header columns is dear: the same columns are kept, shown as
    // freshly built ones (their first widths, no sort arrow).
    // The columns are compared with those this list inserted last, not read
    // back from the control.
    bool same =
        columnsBuilt && GetColumnCount() == int(wanted.size()) && builtColumns.size() == wanted.size();
    // Caption and format decide; the width is left out because it can be changed without inserting
    // the column again. The loop stops at the first difference.
    for (size_t c = 0; same && c < wanted.size(); ++c)
        same = builtColumns[c].first == *wanted[c].caption && builtColumns[c].second == wanted[c].format;
    if (same)
    {
        // Widths set since the last build, by the user or by ApplyColumnWidths, go back to the
        // first ones. Equal widths are skipped to spare the control the call.
        for (int c = 0; c < int(wanted.size()); ++c)
            if (GetColumnWidth(c) != wanted[c].width)
                SetColumnWidth(c, wanted[c].width);
        // Only the picture is taken off: the sort field remains in the model, so the rows filled
        // next are still sorted by it.
        if (sortedColumn >= 0 && sortedColumn < GetColumnCount())
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_IMAGE);
            item.SetImage(-1);
            SetColumn(sortedColumn, item);
        }
        return;
    }
    DeleteAllColumns();
    builtColumns.clear();
    for (const Wanted& column : wanted)
    {
        InsertColumn(GetColumnCount(), *column.caption, column.format, column.width);
        // Recorded as each column goes in, as the next build compares against this list.
        builtColumns.emplace_back(*column.caption, column.format);
    }
    columnsBuilt = true;
}

void wxXmlListCtrl::ApplyColumnWidths()
{
    for (const TListColumnWidth& entry : model.WidthsFor(GetSize().GetWidth()))
    {
        // A width without a name belongs to no column.
        if (entry.name.empty())
            continue;
        const int column = FindColumn(entry.name);
        // FindColumn answers 0 for an unknown name, and column 0 is the row number, whose width is
        // not set by name.
        if (column > 0)
        {
            // The caption is measured as the header shows it: a bare field name was replaced by
            // its field caption in BuildColumns. A given width of 40 for a caption that needs 92
            // becomes 92.
            const wxString caption = GetColumnCaptionAt(column);
            const wxString shown = IsFieldName(caption) ? FieldCaption(caption) : caption;
            SetColumnWidth(column, std::max(entry.width, CaptionWidth(shown, CaptionFontKey())));
        }
    }
}

const wxString& wxXmlListCtrl::CaptionFontKey() const
{
    // Asking the font its pixel size measures text: done again only for a
    // font of another description.
    const wxFont font = GetFont();
    // Two checks of rising cost: the same font object returns at once, and another object with an
    // equal description keeps the key. Only a really different font has its pixel size asked for.
    if (captionFontKey.empty() || !font.IsSameAs(keyedFont))
    {
        wxString description = font.GetNativeFontInfoDesc();
        if (captionFontKey.empty() || description != keyedFontDescription)
        {
            captionFontKey =
                wxString::Format("%s/%d/%d/%d", font.GetFaceName(), font.GetPixelSize().GetHeight(),
                                 static_cast<int>(font.GetWeight()), static_cast<int>(font.GetStyle()));
            keyedFontDescription = std::move(description);
        }
        // Remembered even when the key did not change, so that the next call passes the quick
        // check.
        keyedFont = font;
    }
    return captionFontKey;
}

// The cache is shared by the lists and kept until the program ends. The text is measured in this
// list's current font, so fontKey has to come from CaptionFontKey of the same list; another key
// would store wrong widths for every list using that font.
int wxXmlListCtrl::CaptionWidth(const wxString& caption, const wxString& fontKey) const
{
    // Room for the header's padding and its sort arrow beside the text.
    constexpr int kHeaderPadding = 32;
    // Measuring text is the dearest step of laying out a list's columns, and
    // the lists show the same captions in the same few fonts: each measured once.
    // Looked up by font, then caption: a known one is found without copying either.
    static std::map<wxString, std::map<wxString, int>> measured;
    auto font = measured.find(fontKey);
    if (font == measured.end())
        font = measured.emplace(fontKey, std::map<wxString, int>()).first;
    auto at = font->second.find(caption);
    if (at == font->second.end())
        at = font->second.emplace(caption, GetTextExtent(caption).GetWidth() + kHeaderPadding).first;
    return at->second;
}

void wxXmlListCtrl::Populate()
{
    model.Arrange();
    DeleteAllItems();
    // Emptying the list ends the selection, so callers that want it back save the id beforehand.
    selectedIndex = -1;
    selectedId = 0;
    const long count = model.GetRowCount();
    const int columns = model.GetColumnCount();
    for (long i = 0; i < count; ++i)
    {
        InsertItem(i, wxString::Format("%d", static_cast<int>(i + 1)));
        // The record's id is also kept as the item's data, beside the model that GetIdAt asks.
        SetItemData(i, model.GetId(i));
        for (int c = 0; c < columns; ++c)
            SetItem(i, c + 1, model.GetShownCell(i, c));
    }
}

void wxXmlListCtrl::PopulateKeepingSelection()
{
    // The id taken when the row was selected: the rows may have moved under
    // the selected place since.
    const long oldId = selectedIndex < 0 ? 0 : selectedId != 0 ? selectedId : GetSelectedId();
    // The selected row's element is looked for first, by address, when its
    // place still holds the id: no id is read from every row before it.
    const wxXmlNode* oldRow =
        oldId != 0 && GetIdAt(selectedIndex) == oldId ? model.RowNode(selectedIndex) : nullptr;
    // No command runs here, so the answer's elements stay where they are and the address taken
    // above still identifies the row after sorting or filtering.
    Populate();
    // The id is compared once more, so a row is taken only if it still carries the remembered
    // record.
    if (const long at = model.FindRowNode(oldRow); at >= 0 && GetIdAt(at) == oldId)
    {
        SelectRow(at);
        return;
    }
    // No fallback place is given: a record that the filter has hidden leaves nothing selected,
    // unlike in Requery, where a neighbouring row takes over.
    RestoreSelection(oldId, -1);
}

void wxXmlListCtrl::RestoreSelection(long id, long fallbackIndex)
{
    const long count = GetItemCount();
    // Id 0 stands for no record, so it is not searched for. When several rows share an id the
    // first one is selected.
    if (id != 0)
    {
        for (long i = 0; i < count; ++i)
        {
            if (GetIdAt(i) == id)
            {
                SelectRow(i);
                return;
            }
        }
    }
    if (fallbackIndex >= 0 && count > 0)
    {
        // The old place is held within the list: with row 9 selected before and 5 rows now, min(9,
        // 4) selects row 4.
        SelectRow(std::min(fallbackIndex, count - 1));
        return;
    }
    ShowSelection(-1);
}

// ---- settings

void wxXmlListCtrl::SetColumns(const wxString& columns)
{
    // Parsed and stored first, then the command runs again and rebuilds the columns, which also
    // drops the selection.
    model.columnFields = ParseListColumnFields(columns);
    Rerun();
}

void wxXmlListCtrl::SetColumnWidths(const wxString& widths)
{
    model.columnWidths = ParseListColumnWidths(widths);
    Rerun();
}

void wxXmlListCtrl::SetColumnAliases(const wxString& aliases)
{
    // Kept as plain text; it takes effect when ApplyColumnMap runs during the filling.
    model.columnMap = aliases;
    Rerun();
}

void wxXmlListCtrl::SetKeyField(const wxString& field)
{
    model.keyField = field;
    Rerun();
}

void wxXmlListCtrl::SetColumnCaption(const wxString& field, const wxString& caption)
{
    // The captions are remembered in the list as well as in the recordset, so that BuildColumns
    // can give them to a table attached later. A field named again has its caption replaced in
    // place, and the header shows it from the next build.
    auto known = std::find_if(headerCaptions.begin(), headerCaptions.end(),
                              [&](const auto& pair) { return pair.first == field; });
    if (known != headerCaptions.end())
        known->second = caption;
    else
        headerCaptions.emplace_back(field, caption);
    recordset->AddColumnAlias(field, caption);
}

void wxXmlListCtrl::SetColumnCaptions(const wxString& pairs)
{
    for (const wxString& pair : SplitCommaList(pairs))
        if (pair.Contains(":"))
            SetColumnCaption(pair.BeforeFirst(':'), pair.AfterFirst(':'));
}

bool wxXmlListCtrl::SetRowFilter(const wxString& filter)
{
    // The result tells whether the filter changed. The command is not run again: the rows already
    // held are rearranged.
    if (filter == rowFilterText)
        return false;
    rowFilterText = filter;
    model.rowFilter = ParseListRowFilter(filter);
    PopulateKeepingSelection();
    return true;
}

void wxXmlListCtrl::SetCellFormatter(CellFormatter formatter)
{
    // Cells already copied into the control keep their text until the next filling.
    recordset->fieldFormatter = std::move(formatter);
}

// ---- selection and reading

void wxXmlListCtrl::ShowSelection(long index)
{
    // A negative index clears the selection in the control and in the fields. For a real row only
    // the control is changed here; the fields follow in SelectRow.
    if (index < 0)
    {
        for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
             i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            SetItemState(i, 0, wxLIST_STATE_SELECTED);
        selectedIndex = -1;
        selectedId = 0;
        return;
    }
    // Focus moves along with the selection, so that the arrow keys go on from this row.
    SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(index);
}

void wxXmlListCtrl::SelectRow(long index)
{
    // A place outside the list clears the selection instead of being brought into range.
    if (index < 0 || index >= GetItemCount())
    {
        ShowSelection(-1);
        return;
    }
    ShowSelection(index);
    // Set here directly, so that the result does not depend on the control sending a selection
    // event.
    selectedIndex = index;
    selectedId = GetIdAt(index);
}

void wxXmlListCtrl::SelectLastRow()
{
    // An empty list gives -1, which clears the selection.
    SelectRow(GetItemCount() - 1);
}

long wxXmlListCtrl::GetSelectedId() const
{
    return selectedIndex >= 0 ? selectedId : 0;
}

long wxXmlListCtrl::GetIdAt(long index) const
{
    return model.GetId(index);
}

wxString wxXmlListCtrl::GetIdList()
{
    wxString list;
    // Goes by the model's arranged rows, so the ids come in the order shown and filtered-out rows
    // are missing.
    const long count = model.GetRowCount();
    for (long r = 0; r < count; ++r)
        CommaListAppend(list, wxString::Format("%ld", GetIdAt(r)));
    return list;
}

wxString wxXmlListCtrl::GetSelectedText(const wxString& field) const
{
    if (selectedIndex < 0)
        return wxString();
    const int column = FindColumn(field);
    // Column 0 here means that no column has this name, not the row number.
    if (column == 0)
        return wxString();
    return GetCellText(selectedIndex, column);
}

wxString wxXmlListCtrl::GetSelectedValue(const wxString& field)
{
    if (selectedIndex < 0)
        return wxString();
    // Reads the recordset by id, so it can give a field that is not among the columns, but it
    // needs a key field. GetSelectedText reads the cell of a shown column instead.
    return GetValueOfId(GetSelectedId(), field);
}

wxString wxXmlListCtrl::GetValueOfId(long id, const wxString& field)
{
    if (!recordset || model.keyField.empty())
        return wxString();
    // GetField reads the row that Locate has found, so a failed search has to end here rather than
    // return a field of some other row.
    if (!recordset->Locate(model.keyField, wxString::Format("%ld", id)))
        return wxString();
    return recordset->GetField(field, TFieldNameKind::Original);
}

int wxXmlListCtrl::FindColumn(const wxString& field) const
{
    // A field that is not found comes back from the model as -1 and so becomes 0, which callers
    // take for none.
    return model.FindField(field) + 1;
}

wxString wxXmlListCtrl::GetColumnCaptionAt(int column) const
{
    // Built columns are answered from the model, which may give a bare field name where the header
    // shows a friendlier caption. Sorting needs the model's text to find the field.
    if (columnsBuilt && column == 0)
        return "L.p.";
    if (columnsBuilt && column > 0 && column <= model.GetColumnCount())
        return model.GetColumns()[column - 1].caption;
    // Before the first build the control itself is asked for its header text.
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    if (column < 0 || column >= GetColumnCount() || !GetColumn(column, item))
        return wxString();
    return item.GetText();
}

wxString wxXmlListCtrl::GetCellText(long row, int column) const
{
    // Rows are checked against the model, not the control; a place outside gives a blank text.
    if (row < 0 || row >= model.GetRowCount())
        return wxString();
    if (column == 0)
        return wxString::Format("%ld", row + 1);
    return model.GetCell(row, column - 1);
}

void wxXmlListCtrl::WidenColumnsToCells(int most)
{
    // Room for the cell's padding beside the text.
    constexpr int kCellPadding = 16;
    // The few longest texts of a column are measured, not every cell.
    constexpr size_t kMeasured = 5;
    // The entry at place c belongs to list column c + 1 and holds pairs of text length and row.
    // Several are taken because the text with the most characters need not be the widest in
    // pixels.
    const std::vector<std::vector<std::pair<size_t, long>>> longest = model.LongestCells(kMeasured);
    for (int column = 1; column < GetColumnCount() && size_t(column) <= longest.size(); ++column)
    {
        // Starts from the present width, so a column never shrinks. With most = 300 and a width of
        // 80, a text of 150 pixels gives 166 and one of 400 gives 300, while a column already 350
        // wide stays so.
        int width = GetColumnWidth(column);
        for (const auto& [length, row] : longest[size_t(column - 1)])
            if (length > 0)
                width =
                    std::max(width, std::min(most, GetTextExtent(GetCellText(row, column)).x + kCellPadding));
        if (width > GetColumnWidth(column))
            SetColumnWidth(column, width);
    }
}

void wxXmlListCtrl::KeepColumnsWideAsCells(int most)
{
    // Remembered for later fillings as well. Zero or less switches the widening off but leaves the
    // present widths alone.
    widenToCells = most;
    if (most > 0 && columnsBuilt)
        WidenColumnsToCells(most);
}

wxString wxXmlListCtrl::OnGetItemText(long, long) const
{
    // The control asks for texts this way only in virtual mode; this list stores its items' texts
    // in the control.
    return wxString();
}

int wxXmlListCtrl::OnGetItemColumnImage(long, long) const
{
    return -1;
}

// ---- events

void wxXmlListCtrl::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    // With header sorting switched off the click changes nothing.
    if (noHeaderSort || column < 0)
        return;
    const wxString caption = GetColumnCaptionAt(column);
    if (caption == "L.p.")
        return;
    // A click on the sorted column turns the order round; another column starts ascending and
    // takes the arrow over from the old one.
    if (column == sortedColumn)
        model.ascending = !model.ascending;
    else
    {
        if (sortedColumn >= 0 && sortedColumn < GetColumnCount())
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_IMAGE);
            item.SetImage(-1);
            SetColumn(sortedColumn, item);
        }
        model.ascending = true;
        sortedColumn = column;
    }
    // Sorting goes by the field, so the caption is turned back into the field's name.
    model.sortField = recordset->NameOfAlias(caption);
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    // Image 0 is the up arrow for ascending order, 1 the down arrow.
    item.SetImage(model.ascending ? 0 : 1);
    SetColumn(column, item);
    PopulateKeepingSelection();
}

void wxXmlListCtrl::OnItemSelected(wxListEvent& event)
{
    selectedIndex = event.GetIndex();
    // The id is taken at once, so the record is still known if the rows later move under this
    // place. Skip below lets other handlers see the event too.
    selectedId = GetIdAt(selectedIndex);
    event.Skip();
}

void wxXmlListCtrl::OnItemDeselected(wxListEvent& event)
{
    // Moving from one row to another also deselects the old one. The fields are cleared only when
    // no row at all is left selected, so that a newly chosen row is not forgotten.
    if (event.GetIndex() == selectedIndex && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) < 0)
    {
        selectedIndex = -1;
        selectedId = 0;
    }
    event.Skip();
}

void wxXmlListCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    wxMenu menu(_("Operacje pomocnicze"));
    menu.Append(SZK_LOCAL::wxXmlListCtrlSpreadsheetId, _("&Otwórz w arkuszu kalkulacyjnym"));
    wxPoint at = event.GetPosition();
    // A menu asked for from the keyboard has no mouse position and opens in the list's top left
    // corner; otherwise the position is in screen coordinates and has to be converted.
    at = at == wxDefaultPosition ? wxPoint(0, 0) : ScreenToClient(at);
    PopupMenu(&menu, at);
}

void wxXmlListCtrl::OnOpenInSpreadsheet(wxCommandEvent&)
{
    // Takes the model rather than the control, so the export works from the same arranged rows as
    // the list.
    OpenListModelInSpreadsheet(model);
}

void wxXmlListCtrl::OnSize(wxSizeEvent& event)
{
    // Skipped first, so that the control still does its own layout for the new size.
    event.Skip();
    // Only widths given as shares follow the list's size. Without them nothing is set, and columns
    // the user has dragged keep their width.
    if (model.HasShareWidths())
        ApplyColumnWidths();
}
} // namespace szk
