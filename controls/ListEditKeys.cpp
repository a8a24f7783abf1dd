/*
 * Ties the keys, double click and menu commands of a list to the same three callbacks, so each
 * action runs the same code however it is started.
 */
#include "controls/ListEditKeys.h"

#include <wx/listctrl.h>

namespace szk
{
void BindListEditKeys(wxWindow* list, std::function<void()> enter, std::function<void()> remove,
                      std::function<void()> add)
{
    // The callbacks are moved into the handler and live as long as the binding. They are called
    // unchecked, so none may be empty.
    list->Bind(
        wxEVT_LIST_KEY_DOWN,
        [enter = std::move(enter), remove = std::move(remove), add = std::move(add)](wxListEvent& event)
        {
            switch (event.GetKeyCode())
            {
            case WXK_RETURN:
            case WXK_NUMPAD_ENTER:
                enter();
                break;
            case WXK_DELETE:
                remove();
                break;
            case WXK_INSERT:
                add();
                break;
            default:
                // Only unhandled keys are skipped on. An Enter that went on could also activate
                // the item, and edit would run twice.
                event.Skip();
            }
        });
}

void BindListEditActions(wxWindow* owner, wxWindow* list, int addId, int editId, int deleteId,
                         std::function<void()> add, std::function<void()> edit, std::function<void()> remove)
{
    owner->Bind(
        wxEVT_MENU, [add](wxCommandEvent&) { add(); }, addId);
    owner->Bind(
        wxEVT_MENU, [edit](wxCommandEvent&) { edit(); }, editId);
    owner->Bind(
        wxEVT_MENU, [remove](wxCommandEvent&) { remove(); }, deleteId);
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [edit](wxListEvent&) { edit(); });
    BindListEditKeys(list, edit, remove, add);
}
} // namespace szk
