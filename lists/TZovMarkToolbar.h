// Fixed add/edit/delete/up/down toolbar of the ordered parameter lists.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TZovMarkToolbar : public wxToolBar
{
public:
    TZovMarkToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
