// Hidden top-level windows (windows made ahead, kept choosers, the popups
// of combo boxes and menus) held in a window group of their own while they
// are hidden. Every grab (a modal dialog's start and end, a popup menu)
// visits each control of each top-level window of its group; hidden ones
// have no input to refuse, so that walk is left to the windows shown. A
// parked window goes back to the default group as it is realized or shown,
// before it can take input, and a modal one takes its grab there.
#pragma once

class wxWindow;

namespace szk
{
// Parks every hidden top-level window of the default group but except's.
void ParkHiddenWindows(const wxWindow* except = nullptr);
// From now on hidden windows are parked as each modal dialog starts and
// whenever the program idles. Called again, does nothing.
void StartParkingHiddenWindows();
// Whether the top-level window is parked.
bool IsWindowParked(const wxWindow* window);
} // namespace szk
