#include "admin/choicelists/TFEdList_szkola.h"

#include "admin/choicelists/TFSzkolaTyp.h"
#include "core/Dictionaries.h"

#include <wx/treectrl.h>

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
    if (value)
    {
        value->text = dialog.GetSavedText();
        GetTree()->SetItemText(current, value->text);
    }
    else
        AppendValueById(dialog.GetRecordId());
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
