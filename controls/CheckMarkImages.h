// The default theme's check marks, radio bullets and dashes drawn through
// the icon theme. The theme recolours its SVG file anew for every check box
// and radio button it styles (read, parsed and rendered each time, a couple
// of milliseconds per checked box as a window is shown); the same mark
// offered as an icon (the theme's own picture of it) is coloured once per
// colour and size and kept. Another theme is left as it is.
#pragma once

namespace szk
{
// Before the first window is shown; follows a change of theme. use false
// goes back to the theme's own drawing (for a comparison).
void UseCachedCheckMarks(bool use = true);
// Whether the icons are used now.
bool CachedCheckMarksInUse();
} // namespace szk
