// The ward's personal-data panel: the full panel without NIP, the maiden
// and mother's family names, the birth voivodeship, the identity documents,
// the civil status and the border-crossing date.
#pragma once
#include "forms/TPOsoba.h"

namespace szk
{
class TPWychOsoba : public TPOsoba
{
public:
    TPWychOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
};
} // namespace szk
