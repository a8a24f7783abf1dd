// A long list's rows put into a choice or combo box only when the user first
// opens or moves it (a click on its arrow, Alt+Down, the wheel, the arrow
// keys): the toolkit makes a menu item for each row as it comes, most of the
// opening of a window that holds a list of hundreds.
#pragma once
#include <functional>

class wxWindow;

namespace szk
{
// fill runs once, before the list opens or its choice moves; its arrow takes
// clicks while the list is still empty. Called again, the new fill replaces
// one not yet run and is waited for anew.
void CallBeforeFirstPopup(wxWindow* box, std::function<void()> fill);
// The fill waiting for the box run now (a value chosen by code).
void RunFirstPopupFill(wxWindow* box);
} // namespace szk
