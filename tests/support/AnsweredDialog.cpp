/*
 * Delivers an OK button event straight to the dialog's handlers and reads the outcome from its
 * return code.
 */
#include "tests/support/AnsweredDialog.h"

#include <wx/debug.h>
#include <wx/dialog.h>

namespace szk::test
{
int PressOkAnswered(wxDialog& dialog)
{
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    // Preset, so a dialog that its handlers leave open reads as cancelled.
    dialog.SetReturnCode(wxID_CANCEL);
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(press);
    wxSetAssertHandler(handler);
    return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
}
} // namespace szk::test
