// The rights dialog of one operator's individual rights, built by the
// rights folder and opened from the operator record: filled at start-up.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
using IndividualRightsOpener = LateBound<void(wxWindow* parent, long operatorId)>;
IndividualRightsOpener& IndividualRightsHook();
} // namespace szk
