// Toolbar of the certificate chooser: the template's help text.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TSwiadectwoToolbar : public wxToolBar
{
public:
    enum Tool
    {
        Help = 5112
    };

    TSwiadectwoToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);
};
} // namespace szk
