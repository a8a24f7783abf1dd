/*
 * Ties a check box to a query field of the same name, reading the field as a number and writing
 * the state back in one of two XML shapes.
 */
#include "controls/wxXmlCheckBox.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlCheckBox, wxCheckBox);

wxXmlCheckBox::wxXmlCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name)
    : wxCheckBox(parent, id, label, pos, size, style, validator, name)
{
}

void wxXmlCheckBox::SetValue(bool value)
{
    wxCheckBox::SetValue(value);
}

void wxXmlCheckBox::XmlFieldLoad(const TEngineQuery& query)
{
    // A field of "2" also ticks the box and is then written back as 1.
    SetValue(StrToLong(query.GetField(GetName())) != 0);
}

wxString wxXmlCheckBox::XmlFieldToXml(bool fieldForm) const
{
    const int value = GetValue() ? 1 : 0;
    if (fieldForm)
        return FormatCommand("<POLE NAZWA=\"%s\" WARTOSC=\"%d\"/>", GetName(), value);
    return FormatCommand("%s=\"%d\"", XmlFragment{GetName()}, value);
}
} // namespace szk
