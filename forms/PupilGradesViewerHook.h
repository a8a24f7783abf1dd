// One pupil's grades dialog (a grade list's line) that the promotion
// overview opens but the grades folder builds: filled by that folder at
// start-up. An unset slot leaves the overview's preview tool without effect.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Shows the grades of the grade list modally; true when they were saved,
// false when the list did not load or the dialog ended otherwise.
using PupilGradesViewer = LateBound<bool(wxWindow* parent, long gradeListId)>;
PupilGradesViewer& PupilGradesViewerHook();
} // namespace szk
