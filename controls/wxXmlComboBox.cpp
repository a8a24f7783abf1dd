#include "controls/wxXmlComboBox.h"

#include "controls/wxXmlTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlComboBox, wxComboBox);

wxXmlComboBox::wxXmlComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, int n, const wxString choices[], long style,
                             const wxValidator& validator, const wxString& name)
    : wxComboBox(parent, id, value, pos, size, n, choices, style, validator, name)
{
}

void wxXmlComboBox::SetIdList(const wxArrayString& list)
{
    FillComboFromChoices(list, this);
    idList = &list;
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
