// The serial printout of a template for the persons of a register list, as
// the list windows reach it. The printout templates folder sets it at
// start-up; until then the slot is empty.
#pragma once
#include "core/LateBound.h"

class wxWindow;

namespace szk
{
// Runs the serial template for the persons of the list; true when printed.
using SerialPrintForList = LateBound<bool(wxWindow* parent, long templateId, long registerListId)>;

SerialPrintForList& SerialPrintHook();
} // namespace szk
