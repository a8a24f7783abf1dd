// The accommodation tree as a chooser, which record dialogs of several
// subsystems use but the school folder builds: filled by that folder at
// start-up. Without it the shared accommodation picker is used.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the tree modally with the current element selected; the chosen
// element's id, 0 when none was chosen.
using AccommodationChooser = LateBound<long(wxWindow* parent, long currentId)>;
AccommodationChooser& AccommodationChooserHook();
} // namespace szk
