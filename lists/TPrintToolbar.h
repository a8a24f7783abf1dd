// Toolbar of the printout viewer: print, preview, page set-up, font size,
// remembered settings and a comment. The owner binds the tool ids.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
enum PrintToolId
{
    PrintToolDirect = 3,
    PrintToolPreview = 4,
    PrintToolPageSetup = 5,
    PrintToolRemember = 8,
    PrintToolForget = 9,
    PrintToolFontSize = 10,
    PrintToolComment = 11,
    PrintToolHelp = 5112,
};

class TPrintToolbar : public wxToolBar
{
public:
    // The style is ignored: always flat and horizontal, 22 x 22 bitmaps.
    TPrintToolbar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // Appends "Pomoc" (another one each time it is called).
    void AddHelpTool();
};
} // namespace szk
