// Virtual list over a table answer: cells are read on demand from the
// recordset, whose row index the list model filters and sorts.
#pragma once
#include "controls/wxXmlListCtrl.h"
#include <memory>
#include <unordered_map>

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
    long GetIdAt(long index) const override;
    wxString GetIdList() override;
    void SelectId(long id);
    // refill: build again from the answer the query holds; otherwise only the
    // row count and the visible rows are renewed.
    void RefreshRows(bool refill);

    wxString GetCellText(long row, int column) const override;

protected:
    void Populate() override;
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

    wxString strikeField;
    wxString strikeValue = "1";
    std::unique_ptr<wxItemAttr> strikeAttr;

private:
    void InitVirt();
    // Makes the row of index entry i current; false when there is none.
    bool GoToEntry(long i) const;
    long AnswerPositionOfCurrent() const;

    mutable std::unordered_map<const void*, long> answerPositions;

    wxDECLARE_DYNAMIC_CLASS(wxXmlVirtListCtrl);
};
} // namespace szk
