// Combo box bound to the answer field named like the window: free text, or
// (with an id list of choice items "%ld$%s") a choice by id.
#pragma once
#include <wx/arrstr.h>
#include <wx/combobox.h>

namespace szk
{
class TEngineQuery;

class wxXmlComboBox : public wxComboBox
{
public:
    wxXmlComboBox() = default;
    wxXmlComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                  const wxString choices[] = nullptr, long style = 0,
                  const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxComboBoxNameStr);

    // Fills the items from the list and keeps it by reference: the list must
    // live as long as the combo box.
    void SetIdList(const wxArrayString& list);
    const wxArrayString* GetIdList() const { return idList; }
    bool IsIdMode() const { return idList != nullptr; }
    // Id of the selected item (0 when none or without a list).
    long GetSelectedId() const;
    // Selects the item of the id (none when absent); without a list nothing.
    void SelectId(long id);

    void XmlFieldLoad(const TEngineQuery& query);
    // The shown text, escaped.
    wxString GetXmlValue() const;
    // The id in id mode, otherwise the shown text.
    wxString XmlFieldToXml(bool fieldForm) const;

private:
    const wxArrayString* idList = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxXmlComboBox);
};
} // namespace szk
