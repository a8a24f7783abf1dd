// The subject chooser (the subject tree as a chooser) that record dialogs of
// several subsystems use but the school folder builds: filled by that folder
// at start-up. An unset slot leaves the choosing buttons disabled.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the chooser modally; the chosen subject's id, 0 when none was chosen.
using SubjectPicker = LateBound<long(wxWindow* parent)>;
SubjectPicker& SubjectPickerHook();
} // namespace szk
