// The choice-list editor as the settings menu opens it: school types are
// added and changed in their own record dialog.
#pragma once
#include "admin/choicelists/TFEdList.h"

namespace szk
{
class TFEdList_szkola : public TFEdList
{
public:
    using TFEdList::TFEdList;

protected:
    bool EditSpecial(const wxString& group, ParTreeItemData* value) override;
};

// The menu command "Listy parametrów".
void OpenChoiceListEditor(wxWindow* parent);
} // namespace szk
