// Check box bound to the answer field named like the window (1 or 0).
#pragma once
#include <wx/checkbox.h>

namespace szk
{
class TEngineQuery;

class wxXmlCheckBox : public wxCheckBox
{
public:
    wxXmlCheckBox() = default;
    wxXmlCheckBox(wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxCheckBoxNameStr);

    void SetValue(bool value) override;

    // Checked when the field reads as a number other than 0.
    void XmlFieldLoad(const TEngineQuery& query);
    // NAME="1" / NAME="0" or the field form.
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxXmlCheckBox);
};
} // namespace szk
