/*
 * Edits an operator's preferences: the key that starts a person search, the default status for it
 * and the date format. Load takes the stored numbers from an engine answer, and BuildXml turns the
 * lists back into an XML element. The key travels as a key code, translated through one table in
 * both directions, while the other two are stored as list positions. For those two the loaded
 * number is remembered, so a value the list cannot show is written back unchanged unless the
 * operator picks an item.
 */
#include "admin/options/TPOpcUstawienia.h"
#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TRights.h"
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The keys that may start a person search, with the toolkit's key codes.
const struct
{
    const char* name;
    long code;
} SearchKeys[] = {
    {"F1", 340},     {"F2", 341},   {"F3", 342},     {"F4", 343},     {"F5", 344},  {"F6", 345},
    {"F7", 346},     {"F8", 347},   {"F9", 348},     {"F10", 349},    {"F11", 350}, {"F12", 351},
    {"Insert", 322}, {"Home", 313}, {"PageUp", 366}, {"Delete", 127}, {"End", 312}, {"PageDown", 367},
};

// The list's position of a stored value, none for a value without an item.
void SelectPosition(wxChoice* list, long value)
{
    // The range test comes first because wxChoice expects a valid position: for a list of two, 1
    // selects the second item, while 2 or -1 clears the selection.
    list->SetSelection(value >= 0 && value < static_cast<long>(list->GetCount()) ? static_cast<int>(value)
                                                                                 : wxNOT_FOUND);
}

long PositionOr(const wxChoice* list, long loaded)
{
    // With a stored status of 5 nothing is selected, and 5 is returned again.
    const int at = list->GetSelection();
    return at == wxNOT_FOUND ? loaded : at;
}
} // namespace SZK_LOCAL
} // namespace

TPOpcUstawienia::TPOpcUstawienia(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Ustawienia"));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    auto addRow = [&](const wxString& caption, wxChoice* list)
    {
        grid->Add(new wxStaticText(this, wxID_ANY, caption), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        list->SetMinSize(wxSize(100, -1));
        grid->Add(list, 0, wxALL, 2);
    };
    wxArrayString keys;
    for (const auto& key : SZK_LOCAL::SearchKeys)
        keys.Add(key.name);
    keyList = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, keys);
    addRow(_(L"Klawisz uruchamiający wyszukiwanie osób (domyślnie F10)"), keyList);
    // The position is the stored value, 0 for all and 1 for active, so reordering these items
    // would change the meaning of saved settings. The same goes for the date formats below.
    const wxString statuses[] = {_(L"Wszystkie"), _(L"Aktywny")};
    statusList = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, statuses);
    statusList->SetSelection(0);
    addRow(_(L"Domyślny status dla wyszukiwania osób"), statusList);
    const wxString formats[] = {_(L"RRRR-MM-DD"), _(L"DD-MM-RRRR")};
    dateFormatList = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, formats);
    dateFormatList->SetSelection(0);
    addRow(_(L"Format dat"), dateFormatList);
    // Without rights control every operator may change it.
    dateFormatList->Enable(OperatorMayUse(RightDateFormatChange));
    frame->Add(grid, 1, wxALL | wxEXPAND, 5);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(frame, 1, wxALL | wxEXPAND, 5);
    SetSizer(outer);
    // "DD-MM-RRRR" was cut at the lists' least width.
    WidenChoicesToItems(this);
}

void TPOpcUstawienia::Load(const TEngineQuery& answer)
{
    // A code outside the table, 0 included, gives an empty name and leaves no key selected.
    const wxString key = KeyNameFromCode(answer.GetFieldLongOrZero("KlawiszWyszukiwanieOsob"));
    if (key.empty())
        keyList->SetSelection(wxNOT_FOUND);
    else
        keyList->SetStringSelection(key);
    loadedStatus = answer.GetFieldLongOrZero("StatusDlaWyszukiwaniaOsob");
    SZK_LOCAL::SelectPosition(statusList, loadedStatus);
    loadedDateFormat = answer.GetFieldLongOrZero("FormatDat");
    SZK_LOCAL::SelectPosition(dateFormatList, loadedDateFormat);
}

wxString TPOpcUstawienia::BuildXml() const
{
    // %ld needs long arguments, which all three are. The date format is written even when its list
    // is disabled.
    return FormatCommand("<USTAWIENIA KlawiszWyszukiwanieOsob=\"%ld\" StatusDlaWyszukiwaniaOsob=\"%ld\" "
                         "FormatDat=\"%ld\" />",
                         GetSearchKeyCode(), SZK_LOCAL::PositionOr(statusList, loadedStatus),
                         SZK_LOCAL::PositionOr(dateFormatList, loadedDateFormat));
}

long TPOpcUstawienia::GetSearchKeyCode() const
{
    // Without a selection this is empty, matches no name and the result is 0.
    const wxString chosen = keyList->GetStringSelection();
    for (const auto& key : SZK_LOCAL::SearchKeys)
        if (chosen == key.name)
            return key.code;
    return 0;
}

wxString TPOpcUstawienia::KeyNameFromCode(long code)
{
    // Codes and names in the table are unique, so this is the exact reverse of GetSearchKeyCode:
    // 349 gives F10 and F10 gives 349.
    for (const auto& key : SZK_LOCAL::SearchKeys)
        if (key.code == code)
            return key.name;
    return wxString();
}
} // namespace szk
