// One class register shown for reading only.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPDziennik;

class TFDziennikPrzeglad : public wxDialog
{
public:
    TFDziennikPrzeglad(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    // Hands the id to the panel and returns its result.
    bool LoadList(long listId);
    TPDziennik* GetPanel() const { return panel; }

private:
    // A child window of the dialog, so wxWidgets destroys it together with the dialog.
    TPDziennik* panel;
};
} // namespace szk
