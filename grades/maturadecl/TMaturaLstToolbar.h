// Toolbar of the school's matura lists: add, delete and move a subject of
// the list on the current page.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum MaturaListTool
{
    MaturaListToolAdd = 1,
    MaturaListToolDelete = 3,
    MaturaListToolUp = 11,
    MaturaListToolDown = 12,
};

class TMaturaLstToolbar : public wxToolBar
{
public:
    TMaturaLstToolbar(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
