// Toolbar of a window exporting locally kept data: main data, additional
// data and deletion, as text tools whose presses reach the holding window
// as menu commands 1, 2 and 3.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TEksportLokalnychTB : public wxToolBar
{
public:
    enum Tool
    {
        MainData = 1,
        AdditionalData = 2,
        Delete = 3
    };

    TEksportLokalnychTB(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

private:
    void AddTools();
};
} // namespace szk
