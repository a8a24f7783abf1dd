// Chooser panel over the boarding house's accommodation tree.
#pragma once
#include "lists/TPWyborGrupy.h"

namespace szk
{
class TPWyborZakwStruktura : public TPWyborGrupy
{
public:
    TPWyborZakwStruktura(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);
};
} // namespace szk
