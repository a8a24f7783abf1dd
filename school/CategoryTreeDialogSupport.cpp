#include "school/CategoryTreeDialogSupport.h"

#include "controls/MyTreeCtrl.h"
#include "core/ProgramIcons.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

namespace szk
{
namespace
{
struct CategoryTreeToolEntry
{
    int id;
    const wchar_t* caption;
    const char* icon;
};

const CategoryTreeToolEntry CategoryTreeToolEntries[] = {
    {CategoryToolAddSibling, L"Dodaj równorzędny", "pics\\add.png"},
    {CategoryToolAddChild, L"Dodaj podrzędny", "pics\\add_tree.png"},
    {CategoryToolEdit, L"Edytuj", "pics\\edit1.png"},
    {CategoryToolDelete, L"Usuń", "pics\\delete.png"},
};
} // namespace

void AddCategoryTreeTools(wxToolBar& toolbar)
{
    for (const CategoryTreeToolEntry& tool : CategoryTreeToolEntries)
    {
        const wxString caption = wxGetTranslation(tool.caption);
        toolbar.AddTool(tool.id, caption, LoadProgramIcon(tool.icon, 32), wxNullBitmap, wxITEM_NORMAL,
                        caption, wxEmptyString);
    }
    toolbar.Realize();
}

MyTreeItemData* CategoryTreeItemData(const MyTreeCtrl* tree, const wxTreeItemId& item)
{
    return item.IsOk() ? dynamic_cast<MyTreeItemData*>(tree->GetItemData(item)) : nullptr;
}

bool CategoryTreeItemHasChildren(const MyTreeCtrl* tree, const wxTreeItemId& item)
{
    wxTreeItemIdValue cookie;
    return item.IsOk() && tree->GetFirstChild(item, cookie).IsOk();
}

void ShowCategoryTreeError(wxWindow* parent, const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
}

void PopupCategoryTreeMenu(MyTreeCtrl* tree, wxMenu* menu, const wxContextMenuEvent& event)
{
    wxPoint position(0, 0);
    const wxTreeItemId item = tree->GetSelection();
    if (event.GetPosition() != wxDefaultPosition)
        position = tree->ScreenToClient(event.GetPosition());
    else if (item.IsOk())
    {
        wxRect rect;
        if (tree->GetBoundingRect(item, rect, true))
            position = wxPoint(rect.GetRight(), rect.GetTop());
    }
    tree->PopupMenu(menu, position);
}
} // namespace szk
