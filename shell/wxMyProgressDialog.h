// Progress dialog with an "Anuluj" button; the progress window of the core.
#pragma once
#include "core/ModalSafeProgressDialog.h"
#include "core/ProgressIndicator.h"

namespace szk
{
// Style bit: add the "Anuluj" button (cancel id).
constexpr int wxMYPD_CANCEL_BUTTON = 0x100;

class wxMyProgressDialog : public ModalSafeProgressDialog, public ProgressIndicator
{
public:
    wxMyProgressDialog(const wxString& title, const wxString& message, int maximum = 100,
                       wxWindow* parent = nullptr, int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // The same as a click on "Anuluj".
    void RequestCancel();

    bool ShowStep(int position, const wxString& message) override { return Update(position, message); }
    bool ShowActivity(const wxString& message) override { return Pulse(message); }
    void TakeFocus() override { SetFocus(); }

private:
    wxDECLARE_CLASS(wxMyProgressDialog);
};

// Makes the dialog the core's progress window (at start-up).
void RegisterProgressDialog();
} // namespace szk
