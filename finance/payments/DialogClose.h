// Ends a dialog with a code: modally when it is shown so, otherwise (a
// dialog driven without its own loop) by keeping the code.
#pragma once
#include <wx/dialog.h>

namespace szk
{
inline void CloseWithCode(wxDialog& dialog, int code)
{
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}
} // namespace szk
