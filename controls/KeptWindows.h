// Top-level windows that live on hidden between uses (choosers, search
// dialogs, quick messages). Hidden, they would still keep the event loop
// running once the main window is gone, so the main window destroys them all
// when it closes.
#pragma once

class wxTopLevelWindow;

namespace szk
{
// The window is destroyed with the main window unless it goes first.
void RegisterKeptWindow(wxTopLevelWindow* window);
// Destroys every registered window still alive; returns how many there were.
int DestroyKeptWindows();
} // namespace szk
