/*
 * Skips centring while the parent's rectangle and the window's position still match those
 * remembered.
 */
#include "controls/TKeptCentring.h"

#include <wx/toplevel.h>

namespace szk
{
void TKeptCentring::Centre(wxTopLevelWindow& window, bool resized)
{
    wxWindow* parent = window.GetParent();
    const wxRect parentRect = parent ? parent->GetScreenRect() : wxRect();
    if (centred && !resized && parentRect == centredOn && window.GetPosition() == centredAt)
        return;
    window.CentreOnParent();
    centred = true;
    centredOn = parentRect;
    // Read back after centring, so the next call compares with where the window landed.
    centredAt = window.GetPosition();
}
} // namespace szk
