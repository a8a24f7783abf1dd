// Shows the text a long data-engine job returned, word by word through the
// engine-message catalogue.
#pragma once
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TFDLog : public wxDialog
{
public:
    // An empty title gives "Log".
    TFDLog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(640, 480),
           long style = wxDEFAULT_DIALOG_STYLE);

    void AppendMessages(const wxString& text);
    wxTextCtrl* GetTextField() const { return textField; }

private:
    wxTextCtrl* textField;
};

// The log dialog, without a parent, shown modally with the text.
void ShowLog(const wxString& text);
} // namespace szk
