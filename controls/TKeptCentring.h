// Centring of a window kept between openings. Centring asks the display
// for its work area, a round trip to the X server, so it is done again only
// when the window was resized or moved, or its parent moved, since it was
// last centred.
#pragma once
#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace szk
{
class TKeptCentring
{
public:
    void Centre(wxTopLevelWindow& window, bool resized);

private:
    bool centred = false;
    wxRect centredOn;
    wxPoint centredAt;
};
} // namespace szk
