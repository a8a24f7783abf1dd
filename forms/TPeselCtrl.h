// PESEL entry: a masked field that hands the number to its person panel
// when the operator leaves it, and asks the engine whether it is valid.
#pragma once
#include "controls/wxXmlMaskedTextCtrl.h"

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
    void OnFocusLeft() override;
    // The engine's verdict (PESEL_SPRAWDZ answers 1 for a valid number).
    bool CheckOnServer();

private:
    TPOsoba* owningPanel = nullptr;
};
} // namespace szk
