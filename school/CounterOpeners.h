// Opener of the numbering counters, called from the side tree.
#pragma once

class wxWindow;

namespace szk
{
// "Liczniki": the counters of the first type, shown only when they could be read.
void OpenCounterList(wxWindow* parent);
} // namespace szk
