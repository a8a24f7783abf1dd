// One cost-document type (a parameter of DOK_KOSZT) with its group.
#pragma once
#include "finance/costtypes/TCostTypeEntryDialog.h"
#include <wx/arrstr.h>

namespace szk
{
class TFDokKosztTyp : public TCostTypeEntryDialog
{
public:
    TFDokKosztTyp(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    // The groups offered, items "%ld$%s" of the active groups in their order.
    void SetGroupList(const wxArrayString& groups);

private:
    wxArrayString groupItems;
};
} // namespace szk
