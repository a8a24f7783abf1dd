/*
 * Carries a query's field into a masked input and back out as command text. Loading passes the
 * field named like the window through SetValue, which reorders a readable date to fit the mask.
 * Writing goes the other way: GetXmlValue fills in the day or month the mask lacks and escapes the
 * result, and BoundFieldToXml wraps it in one of two forms.
 */
#include "controls/wxXmlMaskedTextCtrl.h"

#include "controls/wxXmlTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/XmlHelpers.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlMaskedTextCtrl, wxMaskedTextCtrl);

wxXmlMaskedTextCtrl::wxXmlMaskedTextCtrl(wxWindow* parent, wxWindowID id, const wxString& mask,
                                         const wxString& value, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxMaskedTextCtrl(parent, id, mask, value, pos, size, style)
{
}

// Parts the mask lacks are dropped here: 7 May 2024 under "mm-yyyy" shows as 05-2024, and
// GetXmlValue later writes 01-05-2024, so the original day does not survive a load and save.
void wxXmlMaskedTextCtrl::SetValue(const wxString& value)
{
    const wxString mask = GetMask();
    const bool dateMask = mask == "dd-mm-yyyy" || mask == "yyyy-mm-dd" || mask == "mm-yyyy" ||
                          mask == "yyyy-mm" || mask == "yyyy";
    if (value.empty() || !dateMask)
    {
        wxMaskedTextCtrl::SetValue(value);
        return;
    }
    const wxDateTime date = ParseDate(value);
    if (!date.IsValid())
    {
        // No readable date: the text as it stands, for the check to reject.
        wxMaskedTextCtrl::SetValue(value);
        return;
    }
    // Each mask shows the date in its own order, whatever order it came in.
    if (mask == "dd-mm-yyyy")
        wxMaskedTextCtrl::SetValue(date.Format("%d-%m-%Y"));
    else if (mask == "yyyy-mm-dd")
        wxMaskedTextCtrl::SetValue(date.Format("%Y-%m-%d"));
    else if (mask == "mm-yyyy")
        wxMaskedTextCtrl::SetValue(date.Format("%m-%Y"));
    else if (mask == "yyyy-mm")
        wxMaskedTextCtrl::SetValue(date.Format("%Y-%m"));
    else
        wxMaskedTextCtrl::SetValue(wxString::Format("%d", date.GetYear()));
}

void wxXmlMaskedTextCtrl::XmlFieldLoad(const TEngineQuery& query)
{
    SetValue(query.GetField(GetName()));
}

wxString wxXmlMaskedTextCtrl::GetXmlValue() const
{
    // Nothing entered must return before the completion below, or an empty "yyyy" field would be
    // written as "-01-01" instead of an empty value.
    const wxString entered = GetEnteredText();
    if (entered.empty())
        return wxString();
    const wxString mask = GetMask();
    if (mask == "mm-yyyy")
        return XmlEscape("01-" + entered);
    if (mask == "yyyy-mm")
        return XmlEscape(entered + "-01");
    if (mask == "yyyy")
        return XmlEscape(entered + "-01-01");
    return XmlEscape(entered);
}

wxString wxXmlMaskedTextCtrl::XmlFieldToXml(bool fieldForm) const
{
    return BoundFieldToXml(GetName(), GetXmlValue(), fieldForm);
}
} // namespace szk
