// Entry of an amount of money: decimal comma or point, at most two typed
// decimals, range checked when the focus leaves it.
#pragma once
#include "core/MoneyText.h"
#include <wx/textctrl.h>

namespace szk
{
class wxMoneyCtrl : public wxTextCtrl
{
public:
    wxMoneyCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    bool Validate() override;
    // The amount read with a decimal comma or point; 0 when empty.
    double GetAmount() const;
    bool IsAmountValid() const { return isValid; }
    // The amount in grosze (ParseGrosze): false for a text that is no amount,
    // out unchanged; an empty field is 0.
    bool GetGrosze(Grosze& out) const;
    // Shows the amount as "150,00".
    void SetGrosze(Grosze amount);

protected:
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);

private:
    const double minValue = -9999999999.0;
    const double maxValue = 9999999999.0;
    const int decimals = 2;
    bool isValid = true;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
