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
    return done();
}

void ClickAt(wxWindow* window)
{
    wxUIActionSimulator input;
    input.MouseMove(window->GetScreenPosition() + wxPoint(6, 6));
    input.MouseClick();
}

ClickCount::ClickCount(wxWindow* window) : window(window)
{
    window->Bind(wxEVT_LEFT_DOWN, &ClickCount::OnDown, this);
}

ClickCount::~ClickCount()
{
    if (window)
        window->Unbind(wxEVT_LEFT_DOWN, &ClickCount::OnDown, this);
}

void ClickCount::OnDown(wxMouseEvent& event)
{
    ++clicks;
    event.Skip();
}
} // namespace szk::test
