#include "core/MainWindowTimer.h"

namespace szk
{
wxTimer* MainWindowTimer = nullptr;
} // namespace szk
