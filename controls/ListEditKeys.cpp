#include "controls/ListEditKeys.h"

#include <wx/listctrl.h>

namespace szk
{
void BindListEditKeys(wxWindow* list, std::function<void()> enter, std::function<void()> remove,
                      std::function<void()> add)
{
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
                event.Skip();
            }
        });
}
} // namespace szk
