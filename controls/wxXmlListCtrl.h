// Report-style list, a view of a list model: its loader runs the command, the
// model arranges the rows, and the list copies what the model answers into
// the native list, with an ordinal "L.p." column before the model's columns
// and sorting by a click on a column header.
#pragma once
#include "controls/TListLoader.h"
#include "controls/TListModel.h"
#include <functional>
#include <utility>
#include <vector>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

class wxXmlListCtrl : public wxListCtrl
{
public:
    // (column name, raw cell text) -> shown text
    using CellFormatter = std::function<wxString(const wxString&, const wxString&)>;

    wxXmlListCtrl();
    wxXmlListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                  const wxValidator& validator = wxDefaultValidator, const wxString& name = "wxXmlListCtrl");
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = "wxXmlListCtrl");
    ~wxXmlListCtrl() override;

    // Running commands: true on success; on failure the list is unchanged.
    bool Load(const wxString& command, bool showMessages = true, bool background = false);
    bool LoadWithKey(const wxString& command, const wxString& keyField, bool showMessages = true,
                     bool background = false);
    bool Rerun();
    // Runs the command again and refills the rows under the same columns; the
    // selected record stays selected when it is still there.
    bool Requery(bool showMessages = true, bool background = false);
    void SetCommand(const wxString& command);
    const wxString& GetCommand() const { return loader.GetCommand(); }
    TEngineQuery& GetQuery() { return loader.GetQuery(); }

    // Showing a table held elsewhere (not owned; must outlive its use here).
    void AttachTable(TEngineRecordset* table);
    void AttachTableWithKey(TEngineRecordset* table, const wxString& keyField);
    void Repopulate();
    // After rows of the shown table were changed in place (none added,
    // deleted or moved): the rows at these places are shown anew.
    virtual void RefreshRowsAt(const std::vector<long>& places);

    // Each of these stores its setting and runs the command again; the texts
    // are the stored forms ("A,B,C", "FIELD:width|n%,...", "NAME:NEWNAME,...").
    void SetColumns(const wxString& columns);
    void SetColumnWidths(const wxString& widths);
    void SetColumnAliases(const wxString& aliases);
    void SetKeyField(const wxString& field);
    const wxString& GetKeyField() const { return model.keyField; }

    // Header caption of a field, kept for every answer or table shown later;
    // the "FIELD:Caption,..." form sets several.
    void SetColumnCaption(const wxString& field, const wxString& caption);
    void SetColumnCaptions(const wxString& pairs);
    // "FIELD:pattern"; false when the filter is the one already set.
    bool SetRowFilter(const wxString& filter);
    const wxString& GetRowFilter() const { return rowFilterText; }
    void SetCellFormatter(CellFormatter formatter);

    // A header click's order dropped: the next load shows the answer's order.
    void ResetHeaderSort();
    // No rows and no selection shown until the next load (a window kept
    // hidden for its next opening); the answer is freed, its command kept.
    void DropRows();

    void SelectRow(long index);
    void SelectLastRow();
    long GetSelectedIndex() const { return selectedIndex; }
    virtual long GetSelectedId() const;
    virtual long GetIdAt(long index) const;
    virtual wxString GetIdList();
    wxString GetSelectedText(const wxString& field) const;
    // The answer's own value of a field of the selected record (before any
    // cell formatter), found by the key field; empty without either.
    wxString GetSelectedValue(const wxString& field);
    // The same of the record with that id.
    wxString GetValueOfId(long id, const wxString& field);
    // Display column (from 1) of the field; 0 when none.
    int FindColumn(const wxString& field) const;
    wxString GetColumnCaptionAt(int column) const;
    TEngineRecordset* GetRecordset() const { return recordset; }
    // What the list shows; the exports of ListModelExports.h take it.
    const TListModel& GetModel() const { return model; }

    // Text of a shown cell (display row, display column; 0 is "L.p.").
    wxString GetCellText(long row, int column) const;
    // Each column widened to its longest cell, up to the given width.
    void WidenColumnsToCells(int most);
    // The same after every fill of the rows (0: not).
    void KeepColumnsWideAsCells(int most);

    bool noHeaderSort = false;

protected:
    virtual void Populate();
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemColumnImage(long item, long column) const override;

    void OnColumnClick(wxListEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnOpenInSpreadsheet(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);

    void Init();
    // Attaches the answer to the loader's rows and shows them anew.
    void FillFromAnswer(wxXmlNode* answer);
    // Shows the rows anew: columns, rows and widths.
    void FillRows();
    void BuildColumns();
    // A column is never narrower than its caption needs.
    void ApplyColumnWidths();
    // The width a caption needs in the font the key names (CaptionFontKey).
    int CaptionWidth(const wxString& caption, const wxString& fontKey) const;
    // Face, pixel height, weight and style of the list's font; made again
    // only when the font changes.
    const wxString& CaptionFontKey() const;
    // Points the list and its model at a recordset.
    void UseRecordset(TEngineRecordset* table);
    // Selects a row (or none for -1) and scrolls it into view.
    void ShowSelection(long index);
    // Repopulates and selects the record that was selected, when still shown.
    void PopulateKeepingSelection();
    // Selects the row with the id; otherwise (fallbackIndex >= 0) the row at
    // that index or the last one; otherwise none.
    void RestoreSelection(long id, long fallbackIndex);
    // After a failed command: when the query's answer was replaced, the list
    // shows the new state instead of keeping pointers into the old one.
    void CheckAnswerAfterFailure();

    TListLoader loader;
    TListModel model{TListOrder::Bytes};
    long selectedId = 0;
    TEngineRecordset* recordset = nullptr;
    long sortedColumn = -1;
    wxImageList images;
    long selectedIndex = -1;
    wxString rowFilterText;
    // Up to this width each fill widens the columns to their cells; 0 not.
    int widenToCells = 0;
    // Whether the display columns ("L.p." and the model's) are built.
    bool columnsBuilt = false;
    // Caption and format of each column as BuildColumns inserted them.
    std::vector<std::pair<wxString, int>> builtColumns;
    // Header captions set by the owner: (field, caption).
    std::vector<std::pair<wxString, wxString>> headerCaptions;
    // The recordset they were last given to, and its count of caption
    // changes after that.
    const TEngineRecordset* captionsGivenTo = nullptr;
    unsigned long captionsGivenAt = 0;
    // The font CaptionFontKey last keyed (held, so that its data is not
    // reused by another font), its description and the key.
    mutable wxFont keyedFont;
    mutable wxString keyedFontDescription;
    mutable wxString captionFontKey;
    // Widths of the captions last built, by column place, in that font.
    std::vector<std::pair<wxString, int>> shownCaptionWidths;
    wxString shownCaptionsFont;

private:
    wxDECLARE_DYNAMIC_CLASS(wxXmlListCtrl);
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
