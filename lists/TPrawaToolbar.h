// Toolbar of the check-box tree dialogs (rights, marketing information):
// tick or untick everything or a branch, import from a profile. The owner
// binds the tool ids.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum PrawaToolId
{
    PrawaToolCheckAll = 1,
    PrawaToolUncheckAll = 2,
    PrawaToolCheckBranch = 3,
    PrawaToolUncheckBranch = 4,
    PrawaToolImportProfile = 5,
};

class TPrawaToolbar : public wxToolBar
{
public:
    // The style is ignored: always flat and horizontal, 32 x 32 bitmaps.
    TPrawaToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
};
} // namespace szk
