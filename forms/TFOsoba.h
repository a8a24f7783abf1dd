// The full personal-data panel: names, PESEL and NIP, family names, birth,
// identity documents, civil status, sex, citizenship, telephones with the
// contact consents, the permanent and the mailing address. Everything after
// construction is TPOsoba's.
#pragma once
#include "forms/TPOsoba.h"

namespace szk
{
class TFOsoba : public TPOsoba
{
public:
    TFOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
};
} // namespace szk
