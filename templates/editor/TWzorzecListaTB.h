// Toolbar of a template list: add, edit, delete, add based on another, the
// description filter (a toggle) and the bulk update from files.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TWzorzecListaTB : public wxToolBar
{
public:
    enum ToolId
    {
        ToolAdd = 1,
        ToolEdit = 2,
        ToolDelete = 3,
        ToolAddBasedOn = 6,
        ToolFilter = 7,
        ToolUpdateFromFiles = 8
    };

    // Always flat; the style argument is not used.
    TWzorzecListaTB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

private:
    void AddTools();
};
} // namespace szk
