// One group of cost-document types (a parameter of DOK_KOSZT_GR).
#pragma once
#include "finance/costtypes/TCostTypeEntryDialog.h"

namespace szk
{
class TFDokKosztGrupaTyp : public TCostTypeEntryDialog
{
public:
    TFDokKosztGrupaTyp(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
};
} // namespace szk
