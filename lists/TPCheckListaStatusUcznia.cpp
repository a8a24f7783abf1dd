/*
 * Offers a fixed table of statuses as checkable rows, added in the constructor, and writes the
 * ticked ones as STATUS elements inside STATUSY.
 */
#include "lists/TPCheckListaStatusUcznia.h"

#include "controls/wxCheckedListCtrl.h"
#include "core/CommandText.h"

namespace szk
{
namespace
{
struct TPCheckListaStatusUczniaRow
{
    const char* text;
    // Sent as WARTOSC; the numbers have gaps, so a row's position cannot stand in for its value:
    // the third row has 5.
    long value;
};

const TPCheckListaStatusUczniaRow TPCheckListaStatusUczniaRows[] = {
    {"Aktywny", 1},
    {"Skreślony z listy", 4},
    {"Wydalony ze szkoły", 5},
    {"Zrezygnował", 6},
    {"Uzyskał status absolwenta", 7},
    {"Ukończył szkołę", 8},
    {"Urlop", 10},
    {"Kandydat", 11},
    {"Kandydat zrezygnował", 13},
};
} // namespace

TPCheckListaStatusUcznia::TPCheckListaStatusUcznia(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : TPCheckLista(parent, id, pos, size, style)
{
    bool first = true;
    for (const auto& row : TPCheckListaStatusUczniaRows)
    {
        // The text is decoded from UTF-8 before it is translated, and only the first row is
        // ticked.
        AddRow(wxGetTranslation(wxString::FromUTF8(row.text)), row.value, first);
        first = false;
    }
}

// With the starting tick alone, the command holds one STATUS with WARTOSC 1.
wxString TPCheckListaStatusUcznia::BuildSaveCommand()
{
    wxString command = "<STATUSY>";
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->IsChecked(i))
            command += FormatCommand("<STATUS WARTOSC=\"%ld\"/>", long(list->GetItemData(i)));
    return command + "</STATUSY>";
}
} // namespace szk
