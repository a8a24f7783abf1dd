// Asks the operator for an envelope size: 5, 6 or 7 (also the printout's
// page preset), 0 when cancelled. The people folder fills it with its
// envelope dialog.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
using EnvelopeKindChoice = LateBound<int(wxWindow* parent)>;

EnvelopeKindChoice& EnvelopeKindHook();
} // namespace szk
