/*
 * Watches events through an application-wide filter, picks out horizontal scrolling of generic
 * list controls and queues one more repaint of their header. Every path returns Event_Skip, so
 * normal processing goes on untouched.
 */
#include "controls/TListHeaderFollower.h"

#include <wx/listctrl.h>
#include <wx/weakref.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
TListHeaderFollower* installed = nullptr;

bool SidewaysScroll(wxEventType type)
{
    return type == wxEVT_SCROLLWIN_LINEUP || type == wxEVT_SCROLLWIN_LINEDOWN ||
           type == wxEVT_SCROLLWIN_PAGEUP || type == wxEVT_SCROLLWIN_PAGEDOWN ||
           type == wxEVT_SCROLLWIN_TOP || type == wxEVT_SCROLLWIN_BOTTOM ||
           type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE;
}
} // namespace SZK_LOCAL
} // namespace

void TListHeaderFollower::Install()
{
    if (SZK_LOCAL::installed)
        return;
    SZK_LOCAL::installed = new TListHeaderFollower;
    // Kept for the program's life: the filter list holds it to the end.
    wxEvtHandler::AddFilter(SZK_LOCAL::installed);
}

int TListHeaderFollower::FilterEvent(wxEvent& event)
{
    if (!SZK_LOCAL::SidewaysScroll(event.GetEventType()))
        return Event_Skip;
    // The type test above makes this cast valid, since those event types carry a wxScrollWinEvent.
    const auto& scroll = static_cast<wxScrollWinEvent&>(event);
    if (scroll.GetOrientation() != wxHORIZONTAL)
        return Event_Skip;
    auto* list = wxDynamicCast(event.GetEventObject(), wxGenericListCtrl);
    if (!list || !list->m_headerWin)
        return Event_Skip;
    // The header among the list's children (its class is the toolkit's own).
    wxWeakRef<wxWindow> header;
    // Addresses are compared as void pointers because the header's type is private to the toolkit;
    // the match yields a plain wxWindow pointer that the weak reference can hold.
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(list->m_headerWin))
            header = child;
    if (!header)
        return Event_Skip;
    // CallAfter runs once the current event is done, when the rows have moved. The header may be
    // destroyed meanwhile; the weak reference then turns null.
    list->CallAfter(
        [header]
        {
            if (header)
                header->Refresh();
        });
    return Event_Skip;
}
} // namespace szk
