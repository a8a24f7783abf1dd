// The standard list toolbar: "Dodaj", "Edytuj" and "Usuń" from the start.
#pragma once
#include "lists/TListaToolBarBase.h"

namespace szk
{
class TListaToolBar : public TListaToolBarBase
{
public:
    TListaToolBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);
};
} // namespace szk
