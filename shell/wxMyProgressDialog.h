// Progress dialog with an "Anuluj" button; the progress window of the core.
#pragma once
#include "core/ProgressIndicator.h"
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/weakref.h>

namespace szk
{
// Style bit: add the "Anuluj" button (cancel id).
constexpr int wxMYPD_CANCEL_BUTTON = 0x100;

class wxMyProgressDialog : public wxProgressDialog, public ProgressIndicator
{
public:
    wxMyProgressDialog(const wxString& title, const wxString& message, int maximum = 100,
                       wxWindow* parent = nullptr, int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    ~wxMyProgressDialog() override;
    // The same as a click on "Anuluj".
    void RequestCancel();

    bool ShowStep(int position, const wxString& message) override { return Update(position, message); }
    bool ShowActivity(const wxString& message) override { return Pulse(message); }
    void TakeFocus() override { SetFocus(); }

private:
    // The modal dialog running when it was opened: disabling it dropped its
    // GTK grab, taken back once the other windows are enabled again.
    wxWeakRef<wxDialog> modalUnder;

    wxDECLARE_CLASS(wxMyProgressDialog);
};

// Makes the dialog the core's progress window (at start-up).
void RegisterProgressDialog();
} // namespace szk
