// Toolbar of the chart of accounts: adding, editing and deleting accounts,
// and the accounting schemes of the chosen account.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum PlanKontToolId
{
    PlanKontToolAdd = 1,
    PlanKontToolEdit = 2,
    PlanKontToolDelete = 3,
    PlanKontToolSchemes = 23,
};

class TPlanKontToolbar : public wxToolBar
{
public:
    // Always flat, 32 x 32 bitmaps.
    TPlanKontToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
