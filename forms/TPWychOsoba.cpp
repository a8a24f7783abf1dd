/*
 * Builds the ward's variant of TPOsoba by passing the Panel::Ward layout to BuildLayout.
 */
#include "forms/TPWychOsoba.h"

namespace szk
{
TPWychOsoba::TPWychOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : TPOsoba(parent, id, pos, size)
{
    BuildLayout(PanelLayout(Panel::Ward));
}
} // namespace szk
