// Virtual list, a view of a list model in the recordset's own order: the
// native list asks for each visible cell and the model answers it from the
// answer's row, so no rows are copied.
#pragma once
#include "controls/wxXmlListCtrl.h"
#include <memory>
#include <optional>

namespace szk
{
class wxXmlVirtListCtrl : public wxXmlListCtrl
{
public:
    wxXmlVirtListCtrl();
    wxXmlVirtListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_VIRTUAL,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = "wxXmlVirtListCtrl");
    ~wxXmlVirtListCtrl() override;

    // Rows whose field differs from the value are shown struck out.
    void SetStrikeOutRule(const wxString& field, const wxString& value);

    // Row ids: the key field's value; without a key field the row's 1-based
    // position in the answer. 0 means no row.
    long GetSelectedId() const override;
    void SelectId(long id);
    // refill: build again from the answer the query holds; otherwise only the
    // row count and the visible rows are renewed (after the recordset's rows
    // were moved, added or deleted).
    void RefreshRows(bool refill);
    // The cells are read when drawn: only the visible ones of these rows
    // are drawn again; the selected row stays selected and in view.
    void RefreshRowsAt(const std::vector<long>& places) override;
    // The window the rows are painted in (null when not found).
    wxWindow* GetRowsWindow() const { return rowsWindow; }

protected:
    void Populate() override;
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

    // While the rows are painted: the x range of the list in view, whose
    // columns out of it are clipped away.
    struct PaintedRange
    {
        int left = 0;
        int right = 0;
    };
    std::optional<PaintedRange> painting;

    wxString strikeField;
    wxString strikeValue = "1";
    std::unique_ptr<wxItemAttr> strikeAttr;

private:
    class PaintScope;
    friend class PaintScope;

    void InitVirt();

    wxWindow* rowsWindow = nullptr;
    // Whether a column lies wholly outside the range being painted.
    bool ColumnOutOfPaint(long column) const;

    wxDECLARE_DYNAMIC_CLASS(wxXmlVirtListCtrl);
};
} // namespace szk
