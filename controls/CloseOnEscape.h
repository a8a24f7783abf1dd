// Escape closes a window that has no cancel button, as its close box does.
#pragma once

class wxTopLevelWindow;

namespace szk
{
void CloseOnEscape(wxTopLevelWindow* window);
} // namespace szk
