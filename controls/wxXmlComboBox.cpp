/*
 * Lets one combo box work as free text or as a choice by id, depending on whether SetIdList was
 * called. In id mode an item's index is also its index in the borrowed list, which is how ids and
 * selections are converted both ways. A long list may be held back: while waiting is true the
 * control itself is empty, the reading overrides answer from the list, and PutItemsIn fills the
 * control before a real selection or value is set.
 */
#include "controls/wxXmlComboBox.h"

#include "controls/ChoiceFirstPopup.h"
#include "controls/WindowHelpers.h"
#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

#include <algorithm>
#include <utility>

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlComboBox, wxComboBox);

wxXmlComboBox::wxXmlComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, int n, const wxString choices[], long style,
                             const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, n, choices, style, validator, name)
{
}

namespace
{
namespace SZK_LOCAL
{
// Shorter lists cost their window little.
constexpr size_t kLongList = 40;
} // namespace SZK_LOCAL
} // namespace

void wxXmlComboBox::SetIdList(const wxArrayString& list)
{
    idList = &list;
    if (HasFlag(wxCB_READONLY) && list.size() >= SZK_LOCAL::kLongList)
    {
        // A box still waiting is already empty, so only the items of an earlier fill have to go.
        if (!waiting && wxComboBox::GetCount() > 0)
            wxComboBox::Clear();
        waiting = true;
        // The best size is taken from the list's texts, so one cached for the former items would
        // be wrong.
        InvalidateBestSize();
        CallBeforeFirstPopup(this, [this] { PutItemsIn(); });
        return;
    }
    waiting = false;
    FillComboFromChoices(list, this);
}

void wxXmlComboBox::PutItemsIn()
{
    // The flag drops before the fill, so overrides called during it reach the control and not the
    // list. A popup callback that comes after Clear or an earlier fill finds the flag down and
    // does nothing.
    if (!std::exchange(waiting, false) || !idList)
        return;
    FillComboFromChoices(*idList, this);
}

unsigned int wxXmlComboBox::GetCount() const
{
    // The pointer needs no check while waiting: the flag is raised only after idList is set, and
    // idList is not reset to null.
    return waiting ? unsigned(idList->size()) : wxComboBox::GetCount();
}

wxString wxXmlComboBox::GetString(unsigned int n) const
{
    if (!waiting)
        return wxComboBox::GetString(n);
    return n < idList->size() ? ChoiceItemText((*idList)[n]) : wxString();
}

int wxXmlComboBox::FindString(const wxString& text, bool caseSensitive) const
{
    if (!waiting)
        return wxComboBox::FindString(text, caseSensitive);
    for (size_t i = 0; i < idList->size(); ++i)
        if (ChoiceItemText((*idList)[i]).IsSameAs(text, caseSensitive))
            return int(i);
    return wxNOT_FOUND;
}

void wxXmlComboBox::SetSelection(int n)
{
    // An unfilled box has no selection, so asking for none is already met and need not cost a
    // fill.
    if (waiting && n == wxNOT_FOUND)
        return;
    PutItemsIn();
    wxComboBox::SetSelection(n);
}

void wxXmlComboBox::SetValue(const wxString& value)
{
    if (waiting && value.empty())
        return;
    PutItemsIn();
    wxComboBox::SetValue(value);
}

void wxXmlComboBox::Clear()
{
    // The list pointer stays, so the box remains in id mode though it has no items.
    waiting = false;
    wxComboBox::Clear();
}

wxSize wxXmlComboBox::DoGetBestSize() const
{
    // The widest item measured once a session, as the filled box would be.
    if (!waiting)
        return wxComboBox::DoGetBestSize();
    // GetStrings collects through the overridden GetCount and GetString, so it sees the list's
    // texts while the control is empty.
    return GetSizeFromTextSize(std::max(FromDIP(80), WidestTextWidth(this, GetStrings())));
}

long wxXmlComboBox::GetSelectedId() const
{
    return idList ? ChoiceIdAt(*idList, GetSelection()) : 0;
}

void wxXmlComboBox::SelectId(long id)
{
    if (idList)
        SetSelection(FindChoiceIndex(*idList, id));
}

void wxXmlComboBox::XmlFieldLoad(const TEngineQuery& query)
{
    const wxString field = query.GetField(GetName());
    // Selecting an item again costs the toolkit as much as a change.
    auto select = [this](int item)
    {
        if (GetSelection() != item)
            SetSelection(item);
    };
    if (idList)
        select(FindChoiceIndex(*idList, StrToLong(field)));
    else if (field.empty() && HasFlag(wxCB_READONLY))
        select(wxNOT_FOUND);
    else
        SetValue(field);
}

wxString wxXmlComboBox::GetXmlValue() const
{
    return XmlEscape(GetValue());
}

wxString wxXmlComboBox::XmlFieldToXml(bool fieldForm) const
{
    if (!idList)
        return BoundFieldToXml(GetName(), GetXmlValue(), fieldForm);
    const long id = ChoiceIdAt(*idList, GetSelection());
    if (fieldForm)
        return FormatCommand("<POLE NAZWA=\"%s\" WARTOSC=\"%ld\"/>", GetName(), id);
    return FormatCommand("%s=\"%ld\"", XmlFragment{GetName()}, id);
}
} // namespace szk
