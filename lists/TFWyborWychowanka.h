// The learner search for the wards of a kindergarten.
#pragma once
#include "lists/TFWyborStudenta.h"

namespace szk
{
class TFWyborWychowanka : public TFWyborStudenta
{
public:
    TFWyborWychowanka(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);

    bool Search() override;

protected:
    int ListKind() const override { return 11; }
    std::vector<int> PersonKinds() const override;
};
} // namespace szk
