// Date picker bound to the answer field named like the window. It always
// allows no date, so an empty field shows and writes an empty date.
#pragma once
#include "controls/SessionDatePicker.h"

namespace szk
{
class TEngineQuery;

class wxXmlDatePickerCtrl : public SessionDatePicker
{
public:
    wxXmlDatePickerCtrl() = default;
    wxXmlDatePickerCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxDP_DEFAULT | wxDP_SHOWCENTURY,
                        const wxValidator& validator = wxDefaultValidator, const wxString& name = "datectrl");
    bool Create(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDP_DEFAULT | wxDP_SHOWCENTURY,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = "datectrl");

    // The text read in the session date format only; no date when unreadable.
    void SetValueText(const wxString& text);

    // The field read in either date order; no date when empty or unreadable.
    void XmlFieldLoad(const TEngineQuery& query);
    // The date in the session date format, empty without a valid date.
    wxString GetXmlValue() const;
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    void SetDateOrNone(const wxDateTime& date);

    wxDECLARE_DYNAMIC_CLASS(wxXmlDatePickerCtrl);
};
} // namespace szk
