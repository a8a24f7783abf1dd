// The order Tab takes a window's fields in.
#pragma once

class wxWindow;

namespace szk
{
// Tab takes the fields under the window in the order they were made, and
// the window starts with the focus on first. Needed where pages are put
// into their notebook before their controls are made (so that the toolkit
// styles and measures those controls once): GTK would then take the fields
// of some panels in the order they stand on the screen instead, and a
// panel made there may have taken the focus.
void KeepTabOrderAsMade(wxWindow* window, wxWindow* first);
} // namespace szk
