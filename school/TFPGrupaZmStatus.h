// Status change of a group's kindergarten wards: the pupils' dialog with the
// wards' hint and actions.
#pragma once
#include "school/TFGrupaZmStatus.h"

namespace szk
{
class TFPGrupaZmStatus : public TFGrupaZmStatus
{
public:
    TFPGrupaZmStatus(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);

    void BuildActions(int status) override;
};
} // namespace szk
