// Told after a printout template was saved and the session's template list
// read again: the shell shows the new list in its side trees.
#pragma once
#include "core/LateBound.h"

namespace szk
{
using TemplatesChanged = LateBound<void()>;

TemplatesChanged& TemplatesChangedHook();
} // namespace szk
