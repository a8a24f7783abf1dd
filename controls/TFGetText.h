// Asks for one line of text.
#pragma once
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TFGetText : public wxDialog
{
public:
    // An empty title gives "Wprowadź dane".
    TFGetText(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    wxStaticText* GetLabelCtrl() const { return label; }
    wxTextCtrl* GetTextField() const { return textField; }

protected:
    void OnOk(wxCommandEvent& event);

private:
    wxStaticText* label;
    wxTextCtrl* textField;
};

// Shows the question modally; true with the entered text (possibly empty)
// after "Ok", false with an empty result otherwise. An empty title keeps
// "Wprowadź dane"; a default text fills the field.
bool AskForText(wxString& result, const wxString& label, const wxString& title, const wxString& defaultText,
                wxWindow* parent);
} // namespace szk
