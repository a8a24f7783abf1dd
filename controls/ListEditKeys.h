// The keys of an editable list: Enter (and the keypad's) runs enter, Delete
// remove and Insert add; any other key goes on to the list.
#pragma once
#include <functional>

class wxWindow;

namespace szk
{
void BindListEditKeys(wxWindow* list, std::function<void()> enter, std::function<void()> remove,
                      std::function<void()> add);
} // namespace szk
