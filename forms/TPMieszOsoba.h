// The boarding-house resident's personal-data panel: the full panel with the
// expiry dates of both identity documents and without the border-crossing
// date; its duplicate searches look among residents.
#pragma once
#include "forms/TPOsoba.h"

namespace szk
{
class TPMieszOsoba : public TPOsoba
{
public:
    TPMieszOsoba(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

protected:
    wxString SearchHead() const override;
    wxString SearchTail() const override;
};
} // namespace szk
