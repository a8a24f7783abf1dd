// The fields the Tab key takes in turn, pressed as a user presses it on a
// shown window.
#pragma once
#include <string>
#include <vector>

class wxTopLevelWindow;
class wxWindow;

namespace szk::test
{
// Shows and raises the window and waits until it is active; false when the
// display gives it no input focus.
bool ShowActive(wxTopLevelWindow& window);

// How a field is told in a walk: its name, with its label where the name is
// the toolkit's default one.
std::string FieldName(const wxWindow* field);

// Presses Tab from the field focused now until it is focused again (at
// most that many times): that field, then the one that has the focus after
// each press (a stop that is no window of the program, as the button inside
// a read-only choice, left out).
std::vector<std::string> TabCycle(int most = 150);

// The fields of a walk in one line, " | " between them.
std::string Joined(const std::vector<std::string>& fields);
} // namespace szk::test
