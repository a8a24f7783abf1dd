// Selection panel of an accommodation place, chosen from the places'
// chooser; otherwise as the unit's panel.
#pragma once
#include "forms/TPJednostkaWybor.h"

namespace szk
{
class TPMiejsceZakwWybor : public TPJednostkaWybor
{
public:
    TPMiejsceZakwWybor(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

protected:
    TFAuiWybor* MakeChooser() override;
};
} // namespace szk
