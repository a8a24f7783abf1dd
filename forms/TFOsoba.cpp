/*
 * Adds the full panel layout on top of a constructed TPOsoba base.
 */
#include "forms/TFOsoba.h"

namespace szk
{
TFOsoba::TFOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPOsoba(parent, id, pos, size)
{
    BuildLayout(PanelLayout(Panel::Full));
}
} // namespace szk
