#include "admin/choicelists/TFEdList_szkola.h"

#include "admin/choicelists/TFSzkolaTyp.h"
#include "core/Dictionaries.h"
#include "forms/WindowAhead.h"

#include <memory>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The editor is made ahead, untouched and hidden, once the one before has
// closed and the program idles: the next opening only reads the lists into
// its tree.
WindowAhead& EditorAhead()
{
    static WindowAhead ahead([](wxWindow* parent)
                             { return new TFEdList_szkola(parent, wxID_ANY, wxEmptyString); });
    return ahead;
}
} // namespace SZK_LOCAL
} // namespace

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
    std::unique_ptr<TFEdList_szkola> dialog(SZK_LOCAL::EditorAhead().Take<TFEdList_szkola>(parent));
    dialog->BuildTree();
    dialog->ShowModal();
    dialog.reset();
    if (parent)
        SZK_LOCAL::EditorAhead().Want(parent);
}
} // namespace szk
