#include "school/TFZakwStrukturaToolbar.h"

#include "core/ProgramIcons.h"

namespace szk
{
namespace
{
struct TFZakwStrukturaToolbarTool
{
    int id;
    const wchar_t* caption;
    const char* icon;
};

const TFZakwStrukturaToolbarTool TFZakwStrukturaToolbarTools[] = {
    {TFZakwStrukturaToolbar::ToolAddSibling, L"Dodaj równorzędny", "pics\\add.png"},
    {TFZakwStrukturaToolbar::ToolAddChild, L"Dodaj podrzędny", "pics\\add_tree.png"},
    {TFZakwStrukturaToolbar::ToolEdit, L"Edytuj", "pics\\edit1.png"},
    {TFZakwStrukturaToolbar::ToolDelete, L"Usuń", "pics\\delete.png"},
};
} // namespace

TFZakwStrukturaToolbar::TFZakwStrukturaToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxToolBar(parent, id, pos, size, style | wxTB_FLAT)
{
    SetToolBitmapSize(wxSize(32, 32));
}

void TFZakwStrukturaToolbar::AddTools()
{
    for (const TFZakwStrukturaToolbarTool& tool : TFZakwStrukturaToolbarTools)
    {
        const wxString caption = wxGetTranslation(tool.caption);
        AddTool(tool.id, caption, LoadProgramIcon(tool.icon, 32), wxNullBitmap, wxITEM_NORMAL, caption,
                caption);
    }
    Realize();
}
} // namespace szk
