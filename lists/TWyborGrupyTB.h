// Toolbar of the tree choosers: reload the tree (9) and hide categories
// without pupils (check tool 4).
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum WyborGrupyToolId
{
    WyborGrupyToolCounts = 4,
    WyborGrupyToolReload = 9,
};

class TWyborGrupyTB : public wxToolBar
{
public:
    // Always flat, 22 x 22 bitmaps.
    TWyborGrupyTB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL);

    // Removes every tool and adds the two with these texts.
    void SetTools(const wxString& reloadText, const wxString& countsText);
};
} // namespace szk
