// Tools of the register lists of a group: view, add, edit, delete, print.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum TDziennikiToolId
{
    RegisterListsToolAdd = 1,
    RegisterListsToolEdit = 2,
    RegisterListsToolDelete = 3,
    RegisterListsToolPrint = 10,
    RegisterListsToolView = 17,
    // The drop-down of the special operations and its items.
    RegisterListsToolSpecial = 18,
    RegisterListsShowDeleted = 100,
    RegisterListsRestore = 101,
};

class TDziennikiToolbar : public wxToolBar
{
public:
    TDziennikiToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
