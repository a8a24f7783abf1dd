// The window of the program the operator works in, the parent of the
// progress and message windows of a command, so that they come up over it
// and not over the main window.
#pragma once

class wxWindow;

namespace szk
{
// The shown top-level window that is active, else the one holding the focus;
// never a progress window. Null when there is none.
wxWindow* ActiveProgramWindow();
} // namespace szk
