/*
 * Binds a date picker to a query field, with an invalid wxDateTime standing for no date
 * throughout. Both ways of loading, from a text and from a query, parse first and then meet in
 * SetDateOrNone; writing formats the picker's date and hands it to BoundFieldToXml.
 */
#include "controls/wxXmlDatePickerCtrl.h"

#include "controls/wxXmlTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlDatePickerCtrl, SessionDatePicker);

wxXmlDatePickerCtrl::wxXmlDatePickerCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date,
                                         const wxPoint& pos, const wxSize& size, long style,
                                         const wxValidator& validator, const wxString& name)
{
    Create(parent, id, date, pos, size, style, validator, name);
}

bool wxXmlDatePickerCtrl::Create(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                                 const wxSize& size, long style, const wxValidator& validator,
                                 const wxString& name)
{
    if (!SessionDatePicker::Create(parent, id, date, pos, size, style | wxDP_ALLOWNONE, validator, name))
        return false;
    // The generic picker starts on today even without a date given.
    if (!date.IsValid())
        SetValue(wxInvalidDateTime);
    return true;
}

void wxXmlDatePickerCtrl::SetDateOrNone(const wxDateTime& date)
{
    // A picker without wxDP_ALLOWNONE cannot take an invalid date, so it keeps the one it has.
    if (date.IsValid() || HasFlag(wxDP_ALLOWNONE))
        SetValue(date);
}

void wxXmlDatePickerCtrl::SetValueText(const wxString& text)
{
    wxDateTime date;
    // Whatever a failed parse leaves in date is dropped, so unreadable text clears the picker
    // instead of leaving the former date.
    if (!ParseSessionDate(date, text))
        date = wxInvalidDateTime;
    SetDateOrNone(date);
}

void wxXmlDatePickerCtrl::XmlFieldLoad(const TEngineQuery& query)
{
    SetDateOrNone(ParseDate(query.GetField(GetName())));
}

wxString wxXmlDatePickerCtrl::GetXmlValue() const
{
    const wxDateTime date = GetValue();
    return date.IsValid() ? FormatDate(date) : wxString();
}

wxString wxXmlDatePickerCtrl::XmlFieldToXml(bool fieldForm) const
{
    return BoundFieldToXml(GetName(), GetXmlValue(), fieldForm);
}
} // namespace szk
