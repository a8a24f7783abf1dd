// Certificate of the bring-a-friend promotion: the "Laptop" certificate
// dialog with its own title and its own kind of contract.
#pragma once
#include "enrolment/TFPromocjaLaptop.h"

namespace szk
{
class TFPromocjaZnajomi : public TFPromocjaLaptop
{
public:
    TFPromocjaZnajomi(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    bool SaveAndPrint() override;
};
} // namespace szk
