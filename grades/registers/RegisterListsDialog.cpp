#include "grades/registers/RegisterListsDialog.h"

#include "grades/registers/TDziennikiToolbar.h"

#include <wx/listctrl.h>

namespace szk
{
RegisterListsDialog::RegisterListsDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    toolbar = new TDziennikiToolbar(this);
    Bind(wxEVT_TOOL, &RegisterListsDialog::OnTool, this);
}

void RegisterListsDialog::OnTool(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case RegisterListsToolAdd:
        AddList();
        break;
    case RegisterListsToolEdit:
        EditList();
        break;
    case RegisterListsToolDelete:
        DeleteList();
        break;
    case RegisterListsToolPrint:
        PrintList();
        break;
    case RegisterListsToolView:
        ViewList();
        break;
    default:
        if (!OnOtherTool(event.GetId()))
            event.Skip();
    }
}

void RegisterListsDialog::BindListKeys(wxWindow* list, void (RegisterListsDialog::*onEnter)())
{
    list->Bind(wxEVT_LIST_KEY_DOWN,
               [this, onEnter](wxListEvent& event)
               {
                   switch (event.GetKeyCode())
                   {
                   case WXK_RETURN:
                   case WXK_NUMPAD_ENTER:
                       (this->*onEnter)();
                       break;
                   case WXK_DELETE:
                       DeleteList();
                       break;
                   case WXK_INSERT:
                       AddList();
                       break;
                   default:
                       event.Skip();
                   }
               });
}
} // namespace szk
