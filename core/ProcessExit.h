// Ending the process after a fatal error; tests put a handler in place.
#pragma once
#include <functional>

namespace szk
{
using ProcessExitHandler = std::function<void(int code)>;

// Ends the process with the code; with a handler installed, calls it and returns.
void EndProcess(int code);
// Installs a handler (empty: the real exit); returns the previous one.
ProcessExitHandler SetProcessExitHandler(ProcessExitHandler handler);
} // namespace szk
