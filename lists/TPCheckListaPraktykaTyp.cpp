/*
 * Fills the checkable list from a fixed table in the constructor, with no engine query, and writes
 * the ticked values as TYP elements inside TYPY.
 */
#include "lists/TPCheckListaPraktykaTyp.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"

namespace szk
{
namespace
{
struct TPCheckListaPraktykaTypRow
{
    // UTF-8 text, also the key looked up for translation.
    const char* text;
    // Stored as the row's item data and sent as WARTOSC.
    long value;
};

const TPCheckListaPraktykaTypRow TPCheckListaPraktykaTypRows[] = {
    {"Praktyka zawodowa", 1},
    {"Zajęcia praktyczne", 2},
    {"Staż uczniowski", 3},
};
} // namespace

TPCheckListaPraktykaTyp::TPCheckListaPraktykaTyp(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : TPCheckLista(parent, id, pos, size, style)
{
    bool first = true;
    for (const auto& row : TPCheckListaPraktykaTypRows)
    {
        // Only the first table row starts ticked, so reordering the table changes the default.
        AddRow(wxGetTranslation(wxString::FromUTF8(row.text)), row.value, first);
        first = false;
    }
}

wxString TPCheckListaPraktykaTyp::BuildSaveCommand()
{
    wxString command = "<TYPY>";
    // The constructor used here makes the list at once, so it is not null.
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->IsChecked(i))
            command += FormatCommand("<TYP WARTOSC=\"%ld\"/>", long(list->GetItemData(i)));
    return command + "</TYPY>";
}
} // namespace szk
