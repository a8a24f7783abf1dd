// Text field bound to the answer field named like the window.
#pragma once
#include <wx/textctrl.h>

namespace szk
{
class TEngineQuery;

class wxXmlTextCtrl : public wxTextCtrl
{
public:
    wxXmlTextCtrl() = default;
    wxXmlTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxTextCtrlNameStr);

    void SetValue(const wxString& value) override;

    // The answer's field named like the window (empty when absent).
    void XmlFieldLoad(const TEngineQuery& query);
    // Leading white space removed, escaped for a command.
    wxString GetXmlValue() const;
    // NAME="value" or <POLE NAZWA="NAME" WARTOSC="value"/>.
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    wxDECLARE_DYNAMIC_CLASS(wxXmlTextCtrl);
};

// The two write forms of a bound control; the value is already escaped.
wxString BoundFieldToXml(const wxString& name, const wxString& value, bool fieldForm);
} // namespace szk
