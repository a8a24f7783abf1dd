// Grid table, a view of a list model in the recordset's own order: one grid
// row per row of the model, the model's columns; the grid asks for each cell
// and the model answers it. Edits go into the answer in memory only.
#pragma once
#include "controls/TListModel.h"
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <wx/grid.h>

namespace szk
{
class TEngineRecordset;

// One column of the grid table.
struct TXmlGridColumn
{
    TXmlGridColumn();
    ~TXmlGridColumn();
    TXmlGridColumn(const TXmlGridColumn&) = delete;
    TXmlGridColumn& operator=(const TXmlGridColumn&) = delete;

    wxString name; // header text; also the key of the column's cells and width
    int width = 80;
    int alignment = wxALIGN_LEFT;
    wxGridCellAttr* attr; // shared by the column's cells, reference-counted
};

class wxXmlGridTable : public wxGridTableBase
{
public:
    using CellFormatter = std::function<wxString(const wxString&, const wxString&)>;

    wxXmlGridTable();
    ~wxXmlGridTable() override;

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    virtual wxString GetIdList();
    virtual wxString CellTextHook(int row, int col);
    virtual long CellNumberHook(int row, int col);
    virtual void Populate();

    bool SetColumns(const wxString& text);
    bool SetColumnWidths(const wxString& text);
    bool SetColumnMap(const wxString& text);
    bool SetKeyField(const wxString& text);
    const wxString& GetColumnWidths() const { return columnWidthsText; }

    void AttachRecordset(TEngineRecordset* recordset);
    void AttachRecordsetWithKey(TEngineRecordset* recordset, const wxString& keyField);
    void SetGridSize(int width, int height);
    void Rebuild();
    void ApplyColumnMap();
    void BuildColumns();
    void ApplyColumnWidths();
    void SetRowFilter(const wxString& text);
    // Sort field (or caption) and direction, used from the next Populate.
    void SetSort(const wxString& field, bool ascending);
    void Repopulate();
    void SetCellFormatter(CellFormatter formatter);
    void SetColumnAliases(const wxString& text);
    void AddColumnAlias(const wxString& name, const wxString& caption);
    // Header captions only ("FIELD:Caption,..."): the columns keep their
    // fields' names.
    void SetHeaderCaptions(const wxString& pairs);

    wxString GetColumnField(int col) const;
    TEngineRecordset* GetRecordset() const { return recordset; }
    // What the grid shows; the exports of ListModelExports.h take it.
    const TListModel& GetModel() const { return model; }
    long GetRowId(int row);
    const std::vector<std::unique_ptr<TXmlGridColumn>>& GetColumns() const { return columns; }
    // Column record of that name (the later one when two share it); null when none.
    TXmlGridColumn* FindColumnRecord(const wxString& name) const;

    bool quiet = false;

protected:
    // Answer field of a grid column.
    wxString FieldOfColumn(int col) const;
    // Tells the grid that shows the table how the row count changed.
    void NotifyRowCount(int before);

    TListModel model{TListOrder::Collated};
    wxString columnWidthsText;
    wxString rowFilterText;
    wxSize gridSize{0, 0};
    std::vector<std::unique_ptr<TXmlGridColumn>> columns;
    std::map<wxString, TXmlGridColumn*> columnsByName;
    TEngineRecordset* recordset = nullptr;
    std::vector<long> ids;
    std::map<wxString, wxString> headerCaptions;
};
} // namespace szk
