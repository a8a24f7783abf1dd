// The keys of an editable list: Enter (and the keypad's) runs enter, Delete
// remove and Insert add; any other key goes on to the list.
#pragma once
#include <functional>

class wxWindow;

namespace szk
{
void BindListEditKeys(wxWindow* list, std::function<void()> enter, std::function<void()> remove,
                      std::function<void()> add);
// The keys as above (Enter edits), a double click editing, and the owner's
// commands (its tools) addId, editId and deleteId.
void BindListEditActions(wxWindow* owner, wxWindow* list, int addId, int editId, int deleteId,
                         std::function<void()> add, std::function<void()> edit, std::function<void()> remove);
} // namespace szk
