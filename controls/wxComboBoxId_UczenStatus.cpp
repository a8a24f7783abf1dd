/*
 * Loads a fixed table of status codes and labels into the combo box, with or without the candidate
 * rows, and selects the first one.
 */
#include "controls/wxComboBoxId_UczenStatus.h"

namespace szk
{
namespace
{
struct wxComboBoxIdUczenStatusItem
{
    long id;
    const char* label; // UTF-8, shown as it stands
    bool withoutCandidates;
};

// Codes have gaps, so a position is not an id: position 1 carries 4. Labels must stay valid UTF-8,
// as FromUTF8 gives an empty string otherwise.
const wxComboBoxIdUczenStatusItem wxComboBoxIdUczenStatusItems[] = {
    {1, "Aktywny", true},
    {4, "Skreślony z listy", true},
    {5, "Wydalony ze szkoły", true},
    {6, "Zrezygnował", true},
    {7, "Uzyskał status absolwenta", true},
    {8, "Ukończył szkołę", true},
    {10, "Urlop", true},
    {11, "Kandydat", false},
    {13, "Kandydat zrezygnował", false},
};
} // namespace

wxComboBoxId_UczenStatus::wxComboBoxId_UczenStatus(wxWindow* parent, wxWindowID id, const wxString& value,
                                                   const wxPoint& pos, const wxSize& size, int n,
                                                   const wxString choices[], long style,
                                                   const wxValidator& validator, const wxString& name)
    : wxComboBoxId(parent, id, value, pos, size, n, choices, style, validator, name)
{
    Fill(true);
}

void wxComboBoxId_UczenStatus::FillWithoutCandidates()
{
    Fill(false);
}

void wxComboBoxId_UczenStatus::Fill(bool withCandidates)
{
    // Drops the choices given to the constructor and any earlier selection, so SelectId has to
    // come after a fill.
    Clear();
    for (const auto& item : wxComboBoxIdUczenStatusItems)
        if (withCandidates || item.withoutCandidates)
            AppendWithId(wxString::FromUTF8(item.label), item.id);
    SetSelection(0);
}
} // namespace szk
