// Dialog in which the persons an operation is to concern are ticked in a
// list the caller's command returns.
#pragma once
#include <wx/dialog.h>

namespace szk
{
class TPWyborOsob;

class TFWyborOsob : public wxDialog
{
public:
    TFWyborOsob(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // False when the command failed.
    bool LoadPersons(const wxString& commandFormat, long status);
    wxString GetSelectionXml() const;
    int CountChecked() const;
    TPWyborOsob* GetPanel() const { return panel; }

private:
    TPWyborOsob* panel;
};
} // namespace szk
