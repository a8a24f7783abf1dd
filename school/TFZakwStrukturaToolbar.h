// Toolbar of the accommodation structure tree: add beside (1), add under (2),
// edit (3) and delete (4).
#pragma once
#include "school/CategoryTreeDialogSupport.h"

#include <wx/toolbar.h>

namespace szk
{
class TFZakwStrukturaToolbar : public wxToolBar
{
public:
    enum Tool
    {
        ToolAddSibling = CategoryToolAddSibling,
        ToolAddChild = CategoryToolAddChild,
        ToolEdit = CategoryToolEdit,
        ToolDelete = CategoryToolDelete,
    };

    // Always flat, 32 x 32 bitmaps; the tools come with AddTools.
    TFZakwStrukturaToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

    void AddTools();
};
} // namespace szk
