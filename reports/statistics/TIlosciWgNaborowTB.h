// The toolbar of the compared recruitments: "Dodaj" and "Usuń"; its tools'
// events reach the dialog.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum TIlosciWgNaborowTool
{
    IlosciWgNaborowToolAdd = 1,
    IlosciWgNaborowToolDelete = 3,
};

class TIlosciWgNaborowTB : public wxToolBar
{
public:
    TIlosciWgNaborowTB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
};
} // namespace szk
