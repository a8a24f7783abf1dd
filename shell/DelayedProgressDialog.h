// The session's progress while the main window is prepared: the dialog
// opens only for work that lasts, at the first step reported after a delay,
// so that a quick start shows no dialog that flashes by.
#pragma once
#include "core/ProgressIndicator.h"
#include <chrono>
#include <memory>

namespace szk
{
class wxMyProgressDialog;

class DelayedProgressDialog : public ProgressIndicator
{
public:
    DelayedProgressDialog(const wxString& title, const wxString& message, int maximum,
                          std::chrono::milliseconds delay);
    ~DelayedProgressDialog() override;

    bool ShowStep(int position, const wxString& message) override;
    bool ShowActivity(const wxString& message) override;
    void TakeFocus() override;
    // Hides the dialog, when it was opened.
    void Hide();
    // The dialog when it was opened, otherwise null.
    wxMyProgressDialog* GetDialog() const { return dialog.get(); }

private:
    // Opens the dialog once the delay has passed; true when it is open.
    bool OpenWhenDue();

    wxString title;
    wxString message;
    int maximum;
    std::chrono::steady_clock::time_point due;
    std::unique_ptr<wxMyProgressDialog> dialog;
};
} // namespace szk
