/*
 * Holds a progress dialog back until a deadline fixed at construction. Each reported step or
 * activity goes through OpenWhenDue; until that opens the dialog, the report is dropped and
 * answered true, so the caller carries on. There is no timer: work that reports nothing after the
 * deadline gets no dialog.
 */
#include "shell/DelayedProgressDialog.h"
#include "shell/wxMyProgressDialog.h"

namespace szk
{
DelayedProgressDialog::DelayedProgressDialog(const wxString& title, const wxString& message, int maximum,
                                             std::chrono::milliseconds delay)
    : title(title), message(message), maximum(maximum), due(std::chrono::steady_clock::now() + delay)
{
}

// Defined here because the unique_ptr needs the complete wxMyProgressDialog to delete it.
DelayedProgressDialog::~DelayedProgressDialog() = default;

bool DelayedProgressDialog::OpenWhenDue()
{
    if (!dialog && std::chrono::steady_clock::now() >= due)
        dialog = std::make_unique<wxMyProgressDialog>(title, message, maximum, nullptr,
                                                      wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    return dialog != nullptr;
}

bool DelayedProgressDialog::ShowStep(int position, const wxString& text)
{
    return OpenWhenDue() ? dialog->ShowStep(position, text) : true;
}

bool DelayedProgressDialog::ShowActivity(const wxString& text)
{
    return OpenWhenDue() ? dialog->ShowActivity(text) : true;
}

void DelayedProgressDialog::TakeFocus()
{
    if (dialog)
        dialog->TakeFocus();
}

void DelayedProgressDialog::Hide()
{
    if (dialog)
        dialog->Hide();
}
} // namespace szk
