// The persons of a class register in list order (no sorting by a header
// click): surname, first name and learner status; rows that are not on the
// list are drawn struck through. A view of the panel's rows.
#pragma once
#include "grades/registers/RegisterPersonRow.h"
#include <memory>
#include <vector>
#include <wx/listctrl.h>

namespace szk
{
class TRegisterPersonList : public wxListCtrl
{
public:
    TRegisterPersonList(wxWindow* parent, wxWindowID id, const std::vector<RegisterPersonRow>& rows);
    ~TRegisterPersonList() override;

    // After the rows changed: the count and the visible rows anew.
    void RefreshRows();
    void SelectRow(long index);
    // -1 when none.
    long GetSelectedIndex() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    const std::vector<RegisterPersonRow>& rows;
    std::unique_ptr<wxItemAttr> struckAttr;
};
} // namespace szk
