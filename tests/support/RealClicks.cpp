/*
 * Clicks with wxUIActionSimulator and runs the GTK and wxWidgets event queues by hand. Neither
 * click function calls PumpEvents, so a test follows a click with PumpUntil, whose condition can
 * read ListShown or a ClickCount.
 */
#include "tests/support/RealClicks.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace szk::test
{
void PumpEvents()
{
    wxTheApp->ProcessPendingEvents();
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessIdle();
}

bool PumpUntil(const std::function<bool()>& done)
{
    const wxLongLong until = wxGetLocalTimeMillis() + 2000;
    while (!done() && wxGetLocalTimeMillis() < until)
    {
        PumpEvents();
        wxMilliSleep(5);
    }
    // Asked once more, so a condition met by the last pump counts even when the time is up.
    return done();
}

void ClickAt(wxWindow* window)
{
    wxUIActionSimulator input;
    input.MouseMove(window->GetScreenPosition() + wxPoint(6, 6));
    input.MouseClick();
}

void ClickArrow(wxWindow* box)
{
    const wxRect rect = box->GetScreenRect();
    wxUIActionSimulator input;
    // With x 100 and width 80, GetRight() is 179 and the click lands at 171.
    input.MouseMove(wxPoint(rect.GetRight() - 8, rect.y + rect.height / 2));
    input.MouseClick();
}

bool ListShown(wxWindow* box)
{
    gboolean shown = FALSE;
    if (GtkWidget* widget = box->GetHandle(); widget && GTK_IS_COMBO_BOX(widget))
        g_object_get(widget, "popup-shown", &shown, nullptr);
    return shown != FALSE;
}

ClickCount::ClickCount(wxWindow* window) : window(window)
{
    window->Bind(wxEVT_LEFT_DOWN, &ClickCount::OnDown, this);
}

ClickCount::~ClickCount()
{
    // The weak reference is null once the window was destroyed first.
    if (window)
        window->Unbind(wxEVT_LEFT_DOWN, &ClickCount::OnDown, this);
}

void ClickCount::OnDown(wxMouseEvent& event)
{
    ++clicks;
    event.Skip();
}
} // namespace szk::test
