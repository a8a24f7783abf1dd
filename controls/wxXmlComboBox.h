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
    // live as long as the combo box. A long list of a read-only box is put in
    // when the user first opens it or a value is chosen by code; till then
    // the items are read from the list.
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

    using wxComboBox::SetSelection;
    unsigned int GetCount() const override;
    wxString GetString(unsigned int n) const override;
    int FindString(const wxString& text, bool caseSensitive = false) const override;
    void SetSelection(int n) override;
    void SetValue(const wxString& value) override;
    void Clear() override;
    // Whether the items wait for the first opening.
    bool ItemsWaiting() const { return waiting; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void PutItemsIn();

    const wxArrayString* idList = nullptr;
    bool waiting = false;

    wxDECLARE_DYNAMIC_CLASS(wxXmlComboBox);
};
} // namespace szk
