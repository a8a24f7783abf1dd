// Ends a dialog of this folder with a code: the modal run when there is one,
// else the code is only kept (a dialog driven without its modal run).
#pragma once
#include <wx/dialog.h>

namespace szk
{
inline void EndWithCode(wxDialog& dialog, int code)
{
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.SetReturnCode(code);
}
} // namespace szk
