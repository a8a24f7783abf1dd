#include "shell/wxMyProgressDialog.h"
#include "core/ActiveProgramWindow.h"
#include <wx/button.h>
#include <wx/sizer.h>

namespace szk
{
wxIMPLEMENT_CLASS(wxMyProgressDialog, wxProgressDialog);

wxMyProgressDialog::wxMyProgressDialog(const wxString& title, const wxString& message, int maximum,
                                       wxWindow* parent, int style)
    : ModalSafeProgressDialog(title, message, maximum, parent, style & ~wxMYPD_CANCEL_BUTTON)
{
    if (!(style & wxMYPD_CANCEL_BUTTON))
        return;
    // The button carries the cancel id, so the dialog's own cancel handling
    // records the request and the next pulse reports it.
    auto* button = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(button, 0, wxALIGN_RIGHT | wxALL, 8);
    if (wxSizer* sizer = GetSizer())
    {
        sizer->Add(box, 0, wxEXPAND | wxALL, 8);
        sizer->SetSizeHints(this);
        Fit();
    }
}

void wxMyProgressDialog::RequestCancel()
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void RegisterProgressDialog()
{
    ProgressIndicatorHook().Set(
        [](const wxString& title, const wxString& message, int maximum, bool cancellable)
        {
            const int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE | (cancellable ? wxMYPD_CANCEL_BUTTON : 0);
            // Over the window the work was asked for in, not over the main window.
            return std::make_unique<wxMyProgressDialog>(title, message, maximum, ActiveProgramWindow(),
                                                        style);
        });
}
} // namespace szk
