/*
 * Gives a register-list dialog its toolbar and leads toolbar clicks and list keys to the same
 * methods. Adding and deleting thus work alike from either, while a tool not known here is first
 * offered to OnOtherTool.
 */
#include "grades/registers/RegisterListsDialog.h"

#include "controls/ListEditKeys.h"
#include "grades/registers/TDziennikiToolbar.h"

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
        // An id that nobody handled is skipped, so that the event can go on to other handlers.
        if (!OnOtherTool(event.GetId()))
            event.Skip();
    }
}

// The caller chooses what Enter does; the other two callbacks are fixed to DeleteList and AddList.
// They all hold this, so the dialog must outlive them.
void RegisterListsDialog::BindListKeys(wxWindow* list, void (RegisterListsDialog::*onEnter)())
{
    BindListEditKeys(
        list, [this, onEnter] { (this->*onEnter)(); }, [this] { DeleteList(); }, [this] { AddList(); });
}
} // namespace szk
