/*
 * Lists the values of one parameter group and turns the ticked ones into link elements, using the
 * base class for reading and for rows. Both constructors set the group name, which LoadItems needs
 * before Fill is called.
 */
#include "lists/TPCheckListaTypDokumentu.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

namespace szk
{
TPCheckListaTypDokumentu::TPCheckListaTypDokumentu(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : TPCheckLista(parent, id, pos, size, style)
{
    groupName = "DEPOZYT_TYP";
}

TPCheckListaTypDokumentu::TPCheckListaTypDokumentu(wxWindow* parent, ViewMadeLater later)
    : TPCheckLista(parent, later)
{
    groupName = "DEPOZYT_TYP";
}

// Unlike the base, reads no stored list even for an owner other than 0, so only rows with STATUS 2
// start ticked.
bool TPCheckListaTypDokumentu::Fill(long owner, const wxString&)
{
    ownerId = owner;
    if (!LoadItems(*itemsQuery))
        return false;
    items->AttachQuery(*itemsQuery);
    ShowValues(*items);
    return true;
}

wxString TPCheckListaTypDokumentu::BuildSaveCommand()
{
    // One element per ticked id, with no enclosing element: ids 4 and 7 give two POLACZENIE
    // elements side by side.
    const auto link = [](long id)
    { return FormatCommand("<POLACZENIE TYP_AKCJI=\"DODAJ\" TYP=\"%d\" ID_ELEMENT2=\"%ld\"/>", 3, id); };
    wxString command;
    if (!list)
    {
        // The rows as read, none made a view yet.
        for (const KeptRow& row : keptRows)
            if (row.checked)
                command += link(row.id);
        return command;
    }
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->IsChecked(i))
            command += link(long(list->GetItemData(i)));
    return command;
}
} // namespace szk
