/*
 * Closes the window on a plain Escape, caught in the char hook before the focused control gets it;
 * other keys are skipped onward.
 */
#include "controls/CloseOnEscape.h"

#include <wx/event.h>
#include <wx/toplevel.h>

namespace szk
{
void CloseOnEscape(wxTopLevelWindow* window)
{
    window->Bind(wxEVT_CHAR_HOOK,
                 [window](wxKeyEvent& event)
                 {
                     if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
                         window->Close();
                     else
                         event.Skip();
                 });
}
} // namespace szk
