// The contractor list in choosing mode, which the contractor selection panel
// uses but the people folder builds: filled by that folder at start-up. An
// unset slot leaves the panel's choosing button disabled.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the contractors of the category (-1: all) to choose one; the chosen
// client's id, 0 when none was chosen.
using ContractorChooser = LateBound<long(wxWindow* parent, long category)>;
ContractorChooser& ContractorChooserHook();
} // namespace szk
