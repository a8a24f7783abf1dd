// The subject chooser (the subject tree as a chooser) that record dialogs of
// several subsystems use but the school folder builds: filled by that folder
// at start-up. An empty hook leaves the choosing buttons disabled.
#pragma once
#include <functional>

class wxWindow;

namespace szk
{
// Shows the chooser modally; the chosen subject's id, 0 when none was chosen.
using SubjectPicker = std::function<long(wxWindow* parent)>;
SubjectPicker& SubjectPickerHook();
} // namespace szk
