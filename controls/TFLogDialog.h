// One text in a small fixed-pitch font, with "Zamknij".
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFLogDialog : public wxDialog
{
public:
    TFLogDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetText(const wxString& text);
    wxString GetText() const;

private:
    wxTextCtrl* text;
};
} // namespace szk
