/*
 * Moves text between a query's field and a plain text input, and builds the command fragment for
 * it. BoundFieldToXml is a free function because the masked control shares it.
 */
#include "controls/wxXmlTextCtrl.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlTextCtrl, wxTextCtrl);

wxString BoundFieldToXml(const wxString& name, const wxString& value, bool fieldForm)
{
    // The value arrives escaped, so it goes in as XmlFragment to keep "&amp;" from being escaped
    // again; the name is a plain string here but markup in the other form, where it becomes the
    // attribute's name.
    if (fieldForm)
        return FormatCommand("<POLE NAZWA=\"%s\" WARTOSC=\"%s\"/>", name, XmlFragment{value});
    return FormatCommand("%s=\"%s\"", XmlFragment{name}, XmlFragment{value});
}

wxXmlTextCtrl::wxXmlTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void wxXmlTextCtrl::SetValue(const wxString& value)
{
    wxTextCtrl::SetValue(value);
}

void wxXmlTextCtrl::XmlFieldLoad(const TEngineQuery& query)
{
    SetValue(query.GetField(GetName()));
}

wxString wxXmlTextCtrl::GetXmlValue() const
{
    wxString text = GetValue();
    text.Trim(false);
    return XmlEscape(text);
}

wxString wxXmlTextCtrl::XmlFieldToXml(bool fieldForm) const
{
    return BoundFieldToXml(GetName(), GetXmlValue(), fieldForm);
}
} // namespace szk
