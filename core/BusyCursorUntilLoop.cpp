#include "core/BusyCursorUntilLoop.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool held = false;
} // namespace SZK_LOCAL
} // namespace

void BusyCursorUntilLoop::Hold()
{
    if (SZK_LOCAL::held || !wxTheApp)
        return;
    SZK_LOCAL::held = true;
    wxBeginBusyCursor();
    wxTheApp->CallAfter(
        []
        {
            SZK_LOCAL::held = false;
            wxEndBusyCursor();
        });
}

bool BusyCursorUntilLoop::Held()
{
    return SZK_LOCAL::held;
}
} // namespace szk
