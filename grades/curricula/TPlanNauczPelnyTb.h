// Toolbar of the trade-school curriculum editor: one tool that imports a
// whole trade-school curriculum into every block.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TPlanNauczPelnyTb : public wxToolBar
{
public:
    enum
    {
        ToolImport = 1
    };

    TPlanNauczPelnyTb(wxWindow* parent, wxWindowID id = wxID_ANY);
};
} // namespace szk
