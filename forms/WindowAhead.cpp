#include "forms/WindowAhead.h"

#include "controls/ParkedWindows.h"
#include "controls/WindowHelpers.h"

#include <wx/app.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// One window is made ahead in each pass of the program's idle time, so that
// the user's events wait for one at most (the pass begins with the
// program's own idle event).
bool madeThisPass = false;

void WatchIdlePasses()
{
    static bool watching = false;
    if (watching || !wxTheApp)
        return;
    watching = true;
    wxTheApp->Bind(wxEVT_IDLE,
                   [](wxIdleEvent& event)
                   {
                       event.Skip();
                       madeThisPass = false;
                   });
}
} // namespace SZK_LOCAL
} // namespace

WindowAhead::WindowAhead(Maker make) : make(std::move(make)) {}

WindowAhead::~WindowAhead()
{
    if (wxWindow* parent = watched.get())
        parent->Unbind(wxEVT_IDLE, &WindowAhead::OnIdle, this);
}

wxWindow* WindowAhead::Waiting() const
{
    return ready.get();
}

bool WindowAhead::ClaimIdlePass()
{
    SZK_LOCAL::WatchIdlePasses();
    if (SZK_LOCAL::madeThisPass)
        return false;
    SZK_LOCAL::madeThisPass = true;
    return true;
}

wxWindow* WindowAhead::TakeWindow(wxWindow* parent)
{
    wxWindow* window = ready.get();
    ready = nullptr;
    wanted = false;
    if (window && !window->IsShown() && !window->IsBeingDeleted() && window->GetParent() == parent &&
        made == RecordMadeUnder::Now())
    {
        window->Centre(wxBOTH);
        return window;
    }
    if (window)
    {
        if (wxWindow* before = stale.get())
            before->Destroy();
        stale = window;
    }
    return make(parent);
}

void WindowAhead::Want(wxWindow* parent)
{
    wanted = true;
    if (watched.get() == parent)
        return;
    if (wxWindow* before = watched.get())
        before->Unbind(wxEVT_IDLE, &WindowAhead::OnIdle, this);
    watched = parent;
    parent->Bind(wxEVT_IDLE, &WindowAhead::OnIdle, this);
    SZK_LOCAL::WatchIdlePasses();
}

void WindowAhead::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (AnyModalDialogRunning())
        return;
    if (wxWindow* old = wanted ? stale.get() : nullptr)
    {
        stale = nullptr;
        old->Destroy();
    }
    // Made once after a window has closed, and made anew while one waits
    // under values since changed.
    wxWindow* window = ready.get();
    if (!wanted && !window)
        return;
    wxWindow* parent = watched.get();
    // A page's parent counts only while its main window is shown too.
    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (!parent || !parent->IsShown() || !top || !top->IsShown() || wxPendingDelete.Member(parent) ||
        wxPendingDelete.Member(top))
        return;
    if (window && window->GetParent() == parent && made == RecordMadeUnder::Now())
        return;
    if (SZK_LOCAL::madeThisPass)
    {
        event.RequestMore();
        return;
    }
    if (window)
    {
        ready = nullptr;
        window->Destroy();
    }
    made = RecordMadeUnder::Now();
    ready = make(parent);
    wanted = false;
    SZK_LOCAL::madeThisPass = true;
    // Kept out of every grab's walk while it waits.
    ParkHiddenWindows();
}
} // namespace szk
