// Button row "Ok" / "Anuluj" under a dialog's content.
#pragma once
#include <wx/button.h>
#include <wx/panel.h>

namespace szk
{
class TPanelOkCancel : public wxPanel
{
public:
    // The style is ignored: always tab traversal.
    TPanelOkCancel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // Only one button "Zamknij" that closes with Cancel.
    void SetCloseOnly();

    wxButton* GetOkButton() const { return okButton; }
    wxButton* GetCancelButton() const { return cancelButton; }

private:
    wxButton* okButton;
    wxButton* cancelButton;
};
} // namespace szk
