// Whether the toolkit's scrollbars fit in a window: a scrollbar squeezed
// below its least length makes the toolkit complain on every layout, so a
// window that small goes without them.
#pragma once

class wxWindow;

namespace szk
{
bool ScrollbarsFitIn(wxWindow* window);
} // namespace szk
