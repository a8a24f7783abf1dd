/*
 * Wraps wxProgressDialog so that when it hides or is destroyed, the windows it disabled are
 * enabled first and the running modal dialogs then take their grabs again.
 */
#include "core/ModalSafeProgressDialog.h"

namespace szk
{
ModalSafeProgressDialog::ModalSafeProgressDialog(const wxString& title, const wxString& message, int maximum,
                                                 wxWindow* parent, int style)
    : wxProgressDialog(title, message, maximum, parent, style)
{
    ModalInputLock::StartTracking();
}

ModalSafeProgressDialog::~ModalSafeProgressDialog()
{
    // Restore() skips disabled dialogs, so the windows must be enabled before it runs.
    ReenableOtherWindows();
    ModalInputLock::Restore();
}

bool ModalSafeProgressDialog::Show(bool show)
{
    // Hiding enables the other windows first.
    const bool changed = wxProgressDialog::Show(show);
    if (!show)
        ModalInputLock::Restore();
    return changed;
}
} // namespace szk
