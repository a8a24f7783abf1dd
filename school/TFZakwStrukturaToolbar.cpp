/*
 * Supplies the accommodation tree's toolbar; the owning dialog must call AddTools after
 * construction, which fills it through the helper shared by category trees.
 */
#include "school/TFZakwStrukturaToolbar.h"

#include "school/CategoryTreeDialogSupport.h"

namespace szk
{
TFZakwStrukturaToolbar::TFZakwStrukturaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
}

void TFZakwStrukturaToolbar::AddTools()
{
    AddCategoryTreeTools(*this, true);
}
} // namespace szk
