// What a user sees of a window, as text: to compare a window made ahead with
// one made at the opening.
#pragma once
#include <string>
#include <wx/app.h>
#include <wx/toplevel.h>

class wxWindow;

namespace szk::test
{
// The window's class, name, label, place and size, then each control's
// class, name, text, value, list items, state and place, in the order made.
std::string WindowState(wxWindow* window, int depth = 0);

// A window shown as at its opening: its state, the field focused and the
// Tab walk from it (both empty when the display gives it no input focus).
struct SeenAtOpening
{
    std::string state, focus, tab;
    bool focused = false;
};
SeenAtOpening SeeAtOpening(wxTopLevelWindow& window);

// Lets the program idle a few times, as between a user's steps.
void IdleAWhile();

// The top-level window of that class waiting hidden (made ahead), null when
// there is none.
template <class W> W* HiddenWindowOf()
{
    W* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* w = dynamic_cast<W*>(window); w && !w->IsShown() && !wxPendingDelete.Member(w))
            found = w;
    return found;
}
} // namespace szk::test
