// Modal dialogs shown for real, and the native message box read and
// answered the way a user sees and presses it (through the toolkit's GTK
// library, found at run time).
#pragma once
#include <wx/string.h>

namespace szk::test
{
// While it lives, the run's guard against unexpected modal dialogs is off:
// dialogs show on the screen and the test must end them itself.
class ScopedRealDialogs
{
public:
    ScopedRealDialogs();
    ~ScopedRealDialogs();
    ScopedRealDialogs(const ScopedRealDialogs&) = delete;
    ScopedRealDialogs& operator=(const ScopedRealDialogs&) = delete;
};

// GTK response ids of the message box buttons.
constexpr int NativeResponseYes = -8;
constexpr int NativeResponseNo = -9;

// Shown text of the button of a native message box on the screen (without
// the mnemonic's underscore); empty when there is no such box or button.
wxString NativeMessageBoxButtonText(int response);
// Presses that button; false when there is no native message box.
bool AnswerNativeMessageBox(int response);
} // namespace szk::test
