// A record window made ahead, untouched and hidden, once the one opened
// before it has closed and the program idles with no modal dialog running:
// the next opening shows that one when it was made for the same parent under
// the same values (RecordMadeUnder), else one made at the opening as before.
// None is made before a first window has closed or a page shown wants one
// (not at start-up or log-in). One is made in each pass of the program's idle
// time.
#pragma once
#include "forms/RecordMadeUnder.h"

#include <functional>
#include <wx/weakref.h>
#include <wx/window.h>

class wxIdleEvent;

namespace szk
{
class WindowAhead
{
public:
    using Maker = std::function<wxWindow*(wxWindow* parent)>;
    explicit WindowAhead(Maker make);
    ~WindowAhead();
    WindowAhead(const WindowAhead&) = delete;
    WindowAhead& operator=(const WindowAhead&) = delete;

    // The window to open for the parent: the one made ahead when it fits,
    // else one made now. One that does not fit is destroyed once the program
    // idles after the window opened has closed (not while the user waits).
    template <class W> W* Take(wxWindow* parent) { return static_cast<W*>(TakeWindow(parent)); }
    // The window opened has closed (or did not open): the next is made for
    // the parent at its next idle moment, and made anew there while what it
    // read changes, until it is taken (one destroyed otherwise is not made
    // again before the next window closes).
    void Want(wxWindow* parent);
    // The window waiting hidden, null when none.
    wxWindow* Waiting() const;
    // For a window made ahead by other means: whether one may still be made
    // in this idle pass (true takes the pass).
    static bool ClaimIdlePass();

private:
    wxWindow* TakeWindow(wxWindow* parent);
    void OnIdle(wxIdleEvent& event);

    Maker make;
    wxWeakRef<wxWindow> ready;
    RecordMadeUnder made;
    bool wanted = false;
    wxWeakRef<wxWindow> stale;
    // The window whose idle time makes and renews it.
    wxWeakRef<wxWindow> watched;
};
} // namespace szk
