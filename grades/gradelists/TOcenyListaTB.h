// Toolbar of the group grade lists: preview, add, edit, delete and the
// certificate printout.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TOcenyListaTB : public wxToolBar
{
public:
    enum Tool
    {
        Preview = 17,
        Add = 1,
        Edit = 2,
        Delete = 3,
        Print = 10
    };

    TOcenyListaTB(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
};
} // namespace szk
