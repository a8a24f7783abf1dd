// Chooser of one of the school units: their list page in a dialog with OK and
// Cancel; activating a row chooses it.
#pragma once
#include "lists/TFAuiWybor.h"

namespace szk
{
class TFListaJednostekDlg : public TFAuiWybor
{
public:
    TFListaJednostekDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);
};
} // namespace szk
