#include "admin/choicelists/TFEdList_szkola.h"

#include "admin/choicelists/TFSzkolaTyp.h"
#include "core/Dictionaries.h"

namespace szk
{
bool TFEdList_szkola::EditSpecial(const wxString& group, ParTreeItemData* value)
{
    if (group != "SZKOLA_TYP")
        return false;
    TFSzkolaTyp dialog(this, wxID_ANY, wxEmptyString);
    if (!dialog.Load(value ? value->id : 0, group))
        return true;
    if (dialog.ShowModal() != wxID_OK)
        return true;
    // The list is read again with its counter, which the save moved on.
    SelectReloaded(value ? value->id : dialog.GetRecordId());
    LoadDictionaries();
    return true;
}

void OpenChoiceListEditor(wxWindow* parent)
{
    TFEdList_szkola dialog(parent, wxID_ANY, wxEmptyString);
    dialog.BuildTree();
    dialog.ShowModal();
}
} // namespace szk
