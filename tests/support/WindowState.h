// What a user sees of a window, as text: to compare a window made ahead with
// one made at the opening.
#pragma once
#include <string>

class wxWindow;

namespace szk::test
{
// The window's class, name, label, place and size, then each control's
// class, name, text, value, list items, state and place, in the order made.
std::string WindowState(wxWindow* window, int depth = 0);
} // namespace szk::test
