/*
 * Sets up the toolbar's look and leaves its tools to AddCategoryTreeTools, shared with the
 * category tree code.
 */
#include "school/TFGrupaToolbar.h"

#include "school/CategoryTreeDialogSupport.h"

namespace szk
{
TFGrupaToolbar::TFGrupaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxToolBar(parent, id, pos, size, wxTB_HORIZONTAL | wxTB_FLAT)
{
    // Must precede adding the tools, which are laid out by this size.
    SetToolBitmapSize(wxSize(32, 32));
    AddCategoryTreeTools(*this);
}
} // namespace szk
