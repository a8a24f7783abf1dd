// The definable list of a kindergarten group's wards: the pupil list with
// the statuses a ward can have.
#pragma once
#include "school/TFGrupaLista.h"

namespace szk
{
class TFPGrupaLista : public TFGrupaLista
{
public:
    TFPGrupaLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    bool BuildListCommand() override;
};
} // namespace szk
