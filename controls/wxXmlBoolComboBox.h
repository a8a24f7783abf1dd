// Yes/no combo box bound to the answer field named like the window: items
// "Tak" (1), "Nie" (0) and the empty item (nothing chosen).
#pragma once
#include <wx/combobox.h>

namespace szk
{
class TEngineQuery;

class wxXmlBoolComboBox : public wxComboBox
{
public:
    wxXmlBoolComboBox();
    // The choices given are dropped; the empty item is selected.
    wxXmlBoolComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                      const wxString choices[] = nullptr, long style = 0,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = wxComboBoxNameStr);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                const wxString choices[] = nullptr, long style = 0,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    // 1 for "Tak", 0 for "Nie", -1 otherwise.
    int GetState() const;
    // "1" selects "Tak", "0" "Nie", any other text the empty item.
    void SetValueText(const wxString& text);

    void XmlFieldLoad(const TEngineQuery& query);
    // "1", "0", or "" for the empty item (nothing chosen).
    wxString GetXmlValue() const;
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    void FillItems();

    wxDECLARE_DYNAMIC_CLASS(wxXmlBoolComboBox);
};
} // namespace szk
