// The browser of one class register (read only), which the grades folder
// registers at start-up and the pupil's register lists open.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
using RegisterListBrowser = LateBound<void(wxWindow* parent, long listId)>;

RegisterListBrowser& RegisterListBrowserHook();
} // namespace szk
