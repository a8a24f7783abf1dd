/*
 * Looks for a parent window in two steps, both filtered by CanBeParent: the active top-level
 * window first, then the one around the keyboard focus.
 */
#include "core/ActiveProgramWindow.h"
#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool CanBeParent(wxWindow* window)
{
    // A parent destroys its children with it, so a window already on its way out is refused. Null
    // is refused too.
    return window && window->IsShown() && !window->IsBeingDeleted() &&
           !(wxTheApp && wxTheApp->IsScheduledForDestruction(window)) &&
           !dynamic_cast<const wxProgressDialog*>(window);
}
} // namespace SZK_LOCAL
} // namespace

wxWindow* ActiveProgramWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            top && top->IsActive() && SZK_LOCAL::CanBeParent(top))
            return top;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    return SZK_LOCAL::CanBeParent(top) ? top : nullptr;
}
} // namespace szk
