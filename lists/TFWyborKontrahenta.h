// The firm search of the contractor list: the answer table goes into the
// request object the opener handed over.
#pragma once
#include "lists/TFWyborFirmy.h"

namespace szk
{
class TFWyborKontrahenta : public TFWyborFirmy
{
public:
    TFWyborKontrahenta(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    // False without a request object from SetResultQuery.
    bool Search() override;
    wxString BuildCommand() const override;
};
} // namespace szk
