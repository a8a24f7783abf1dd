// PESEL entry: a masked field that hands the number to its person panel
// when the operator leaves it, and asks the engine whether it is valid.
#pragma once
#include "controls/wxXmlMaskedTextCtrl.h"

#include <utility>

namespace szk
{
class TPOsoba;

class TPeselCtrl : public wxXmlMaskedTextCtrl
{
public:
    TPeselCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
               const wxString& mask = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    void SetOwningPanel(TPOsoba* panel) { owningPanel = panel; }
    TPOsoba* GetOwningPanel() const { return owningPanel; }
    // Leaving the field hands the number over once the event that moved the
    // focus is over: the engine's reads process events, and doing them in the
    // middle of a click on a button swallows that click.
    void OnFocusLeft() override;
    // True once for a number left but not yet handed over.
    bool TakePending() { return std::exchange(pending, false); }
    // The engine's verdict (PESEL_SPRAWDZ answers 1 for a valid number).
    bool CheckOnServer();

private:
    TPOsoba* owningPanel = nullptr;
    bool pending = false;
};
} // namespace szk
