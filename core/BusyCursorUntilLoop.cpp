#include "core/BusyCursorUntilLoop.h"

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool held = false;

void Release()
{
    if (!held)
        return;
    held = false;
    wxEndBusyCursor();
}

// A modal dialog about to show ends the held cursor first: its change then
// walks the dialog before any of its controls is on the screen.
class ReleaseBeforeDialog : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        Release();
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};
} // namespace SZK_LOCAL
} // namespace

void BusyCursorUntilLoop::Hold()
{
    if (SZK_LOCAL::held || !wxTheApp)
        return;
    static SZK_LOCAL::ReleaseBeforeDialog hook;
    static const bool registered = (hook.Register(), true);
    (void)registered;
    SZK_LOCAL::held = true;
    wxBeginBusyCursor();
    wxTheApp->CallAfter([] { SZK_LOCAL::Release(); });
}

bool BusyCursorUntilLoop::Held()
{
    return SZK_LOCAL::held;
}
} // namespace szk
