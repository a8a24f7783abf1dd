// The guardian search of the main window.
#pragma once
#include "lists/TFWyborNauczyciela.h"

namespace szk
{
class TFWyborOpiekuna : public TFWyborNauczyciela
{
public:
    TFWyborOpiekuna(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // The PESEL field is shown but not sent.
    wxString BuildCommand() const override;
};
} // namespace szk
