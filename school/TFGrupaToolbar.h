// Toolbar of the tree of directions and groups and of the subject tree: add
// beside (1), add under (2), edit (3) and delete (4).
#pragma once
#include "school/CategoryTreeDialogSupport.h"

#include <wx/toolbar.h>

namespace szk
{
class TFGrupaToolbar : public wxToolBar
{
public:
    enum Tool
    {
        ToolAddSibling = CategoryToolAddSibling,
        ToolAddChild = CategoryToolAddChild,
        ToolEdit = CategoryToolEdit,
        ToolDelete = CategoryToolDelete,
    };

    // Always flat with 32 x 32 pictures, whatever style is given; the four
    // tools are in place and realized.
    TFGrupaToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
