// The trade of a trade-school pupil, chosen from the list of the group's
// branch; the owner loads the list and writes the choice.
#pragma once
#include "core/SharedQueries.h"
#include <wx/panel.h>

class wxComboBox;
class wxStaticText;

namespace szk
{
class TPUczenZawod : public wxPanel
{
public:
    TPUczenZawod(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // True when a trade is chosen; otherwise the message and false.
    bool Validate() override;

    TBranchParamChoice tradeChoice;
    wxComboBox* GetTradeList() const { return tradeList; }

private:
    wxStaticText* label = nullptr;
    wxComboBox* tradeList = nullptr;
};
} // namespace szk
