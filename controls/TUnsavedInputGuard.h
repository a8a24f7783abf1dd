// Keeps an editing dialog from dropping what the operator typed: its Cancel
// (the button, Escape or the window's close box, which all press Cancel)
// asks first when any input differs from the snapshot taken as the dialog
// was shown.
#pragma once
#include "controls/FormWalkers.h"
#include <vector>

class wxCommandEvent;
class wxDialog;

namespace szk
{
class TUnsavedInputGuard
{
public:
    // Binds the dialog's wxID_CANCEL button press.
    explicit TUnsavedInputGuard(wxDialog* dialog);

    // Every input as it stands now counts as unchanged.
    void TakeSnapshot();
    // Input made since the snapshot (a page made late at the end of the
    // dialog's controls, filled with what was read) counts as unchanged;
    // what stood before keeps its snapshot.
    void TakeMadeInput();
    bool HasChanges() const;
    // True when the dialog may close: nothing changed, or the operator said so.
    bool ConfirmDiscard();

private:
    void OnCancel(wxCommandEvent& event);

    wxDialog* dialog;
    std::vector<TShownValue> snapshot;
    bool taken = false;
};
} // namespace szk
