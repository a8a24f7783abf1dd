// The notebook list page of the active school units with their historical records.
#pragma once
#include "forms/TPCompanyClientList.h"

namespace szk
{
class TPListaJednostek : public TPCompanyClientList
{
public:
    TPListaJednostek(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

private:
    wxDECLARE_CLASS(TPListaJednostek);
};
} // namespace szk
