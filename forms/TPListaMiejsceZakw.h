// The notebook list page of the active accommodation places.
#pragma once
#include "forms/TPCompanyClientList.h"

namespace szk
{
class TPListaMiejsceZakw : public TPCompanyClientList
{
public:
    TPListaMiejsceZakw(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

private:
    wxDECLARE_CLASS(TPListaMiejsceZakw);
};
} // namespace szk
