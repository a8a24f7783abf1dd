// The category-tree chooser of the space GRUPA, which the pupil panel uses
// but the school folder builds: filled by that folder at start-up. Without
// it the shared group picker is used.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the tree modally with the current group selected; the chosen group,
// 0 when none was chosen.
using GroupTreeChooser = LateBound<long(wxWindow* parent, long currentGroupId)>;
GroupTreeChooser& GroupTreeChooserHook();
} // namespace szk
