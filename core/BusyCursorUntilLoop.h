// The busy cursor from the first engine call of an event's handling until
// the program is back in its event loop. Each change of the cursor walks
// every window of every top-level window (the hidden ones made ahead too),
// so the calls a handler makes in a row share one change on and one off.
#pragma once

namespace szk
{
class BusyCursorUntilLoop
{
public:
    // Shows the busy cursor unless it is held already; it goes when the
    // event loop next handles its pending events, or before a modal dialog
    // shows. Without an application object nothing is shown.
    static void Hold();
    // Whether it is held.
    static bool Held();
};
} // namespace szk
