// Real mouse clicks through the X server's test input, and the events
// they bring pumped until the test sees them.
#pragma once
#include <functional>
#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace szk::test
{
// Pending events of the toolkit and of the program handled, idle time given.
void PumpEvents();
// Events run until done() or two seconds have passed; whether it came.
bool PumpUntil(const std::function<bool()>& done);
// A real click a few pixels inside the window's top-left corner.
void ClickAt(wxWindow* window);

// A real click on the arrow at the right end of a choice or combo box.
void ClickArrow(wxWindow* box);
// Whether the list of a choice or combo box is open on the screen.
bool ListShown(wxWindow* box);

// Counts the real left clicks a window gets.
struct ClickCount
{
    explicit ClickCount(wxWindow* window);
    ~ClickCount();
    ClickCount(const ClickCount&) = delete;
    ClickCount& operator=(const ClickCount&) = delete;
    void OnDown(wxMouseEvent& event);

    wxWeakRef<wxWindow> window;
    int clicks = 0;
};
} // namespace szk::test
