// The register list of a kindergarten group's wards.
#pragma once
#include "school/TFGrupaListaRej.h"

namespace szk
{
class TFPGrupaListaRej : public TFGrupaListaRej
{
public:
    TFPGrupaListaRej(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    bool BuildListCommand() override;
};
} // namespace szk
