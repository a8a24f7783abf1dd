// Comment added to a printout, at its start or its end.
#pragma once
#include <wx/dialog.h>

class wxRadioBox;
class wxTextCtrl;

namespace szk
{
class TFPrintComment : public wxDialog
{
public:
    TFPrintComment(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE);

    wxString GetComment() const;
    // 0 start, 1 end.
    int GetPosition() const;
    wxRadioBox* GetPlaceBox() const { return placeBox; }
    wxTextCtrl* GetTextBox() const { return textBox; }

private:
    wxRadioBox* placeBox = nullptr;
    wxTextCtrl* textBox = nullptr;
};
} // namespace szk
