// School types of a record (stored parameter list of kind 9).
#pragma once
#include "lists/TPCheckLista.h"

namespace szk
{
class TPCheckListaTypSzkoly : public TPCheckLista
{
public:
    TPCheckListaTypSzkoly(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = 0);
    TPCheckListaTypSzkoly(wxWindow* parent, ViewMadeLater later);
};
} // namespace szk
