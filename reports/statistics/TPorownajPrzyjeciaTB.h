// The toolbar of a comparison list: "Dodaj", "Edytuj" and "Usuń".
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum TPorownajPrzyjeciaTool
{
    PorownajToolAdd = 1,
    PorownajToolEdit = 2,
    PorownajToolDelete = 3,
};

class TPorownajPrzyjeciaTB : public wxToolBar
{
public:
    TPorownajPrzyjeciaTB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = 0);
};
} // namespace szk
