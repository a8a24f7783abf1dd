// The main window's periodic keep-alive timer; none until the window exists.
#pragma once

class wxTimer;

namespace szk
{
extern wxTimer* MainWindowTimer;
} // namespace szk
