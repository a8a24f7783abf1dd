// Toolbar of a certificate template's subject list.
#pragma once
#include <wx/toolbar.h>

namespace szk
{
class TWzorzecTB : public wxToolBar
{
public:
    // The values travel as tool ids in the click events; they have gaps and do not follow the
    // order of the buttons, which the table in AddTools decides.
    enum ToolId
    {
        ToolAdd = 1,
        ToolEditLine = 2,
        ToolDelete = 3,
        ToolMoveUp = 11,
        ToolMoveDown = 12,
        ToolBlankLine = 20,
        ToolAddFromCurriculum = 35,
        ToolAddAllFromCurriculum = 36
    };

    TWzorzecTB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTB_HORIZONTAL | wxTB_FLAT);

private:
    void AddTools();
};
} // namespace szk
