// Masked field bound to the answer field named like the window; date masks
// are loaded in the session date format and written as whole dates.
#pragma once
#include "controls/wxMaskedTextCtrl.h"

namespace szk
{
class TEngineQuery;

class wxXmlMaskedTextCtrl : public wxMaskedTextCtrl
{
public:
    wxXmlMaskedTextCtrl() = default;
    wxXmlMaskedTextCtrl(wxWindow* parent, wxWindowID id, const wxString& mask = wxEmptyString,
                        const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = 0);

    // Dates (masks "dd-mm-yyyy", "mm-yyyy", "yyyy-mm", "yyyy") are read in
    // either order and shown in the mask's form.
    void SetValue(const wxString& value) override;

    void XmlFieldLoad(const TEngineQuery& query);
    // The entered text completed to a whole date by the mask, escaped.
    wxString GetXmlValue() const;
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxXmlMaskedTextCtrl);
};
} // namespace szk
