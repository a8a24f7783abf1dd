// Progress dialog with an "Anuluj" button.
#pragma once
#include <wx/progdlg.h>

namespace szk
{
// Style bit: add the "Anuluj" button (cancel id).
constexpr int wxMYPD_CANCEL_BUTTON = 0x100;

class wxMyProgressDialog : public wxProgressDialog
{
public:
    wxMyProgressDialog(const wxString& title, const wxString& message, int maximum = 100,
                       wxWindow* parent = nullptr, int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    // The same as a click on "Anuluj".
    void RequestCancel();

private:
    wxDECLARE_CLASS(wxMyProgressDialog);
};
} // namespace szk
