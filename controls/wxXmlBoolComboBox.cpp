/*
 * Keeps a combo box of two answers and an empty item in step with a query field. Loading turns the
 * field's text into an item index; writing goes back from the shown text to a state, then to the
 * value that BoundFieldToXml wraps. The fixed order of the items ties the two directions together.
 */
#include "controls/wxXmlBoolComboBox.h"

#include "controls/wxXmlTextCtrl.h"
#include "core/TEngineQuery.h"

namespace szk
{
wxIMPLEMENT_DYNAMIC_CLASS(wxXmlBoolComboBox, wxComboBox);

wxXmlBoolComboBox::wxXmlBoolComboBox() = default;

wxXmlBoolComboBox::wxXmlBoolComboBox(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, int n, const wxString choices[],
                                     long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, pos, size, n, choices, style, validator, name);
}

bool wxXmlBoolComboBox::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                               const wxSize& size, int, const wxString[], long style,
                               const wxValidator& validator, const wxString& name)
{
    if (!wxComboBox::Create(parent, id, value, pos, size, 0, nullptr, style, validator, name))
        return false;
    FillItems();
    return true;
}

void wxXmlBoolComboBox::FillItems()
{
    Clear();
    Append("Tak");
    Append("Nie");
    Append(wxString());
    // Starts on the empty item, whatever value was passed to Create.
    SetSelection(2);
}

int wxXmlBoolComboBox::GetState() const
{
    const wxString text = GetValue();
    if (text == "Tak")
        return 1;
    if (text == "Nie")
        return 0;
    return -1;
}

void wxXmlBoolComboBox::SetValueText(const wxString& text)
{
    // The indexes follow the order in FillItems: "1" gives 0, "0" gives 1, and "" or "2" gives 2.
    // Reordering the items there means changing this line too.
    const int item = text == "1" ? 0 : text == "0" ? 1 : 2;
    // Selecting an item again costs the toolkit as much as a change.
    if (GetSelection() != item)
        SetSelection(item);
}

void wxXmlBoolComboBox::XmlFieldLoad(const TEngineQuery& query)
{
    SetValueText(query.GetField(GetName()));
}

wxString wxXmlBoolComboBox::GetXmlValue() const
{
    switch (GetState())
    {
    case 1:
        return "1";
    case 0:
        return "0";
    default:
        return wxString(); // nothing chosen is not "Nie"
    }
}

wxString wxXmlBoolComboBox::XmlFieldToXml(bool fieldForm) const
{
    return BoundFieldToXml(GetName(), GetXmlValue(), fieldForm);
}
} // namespace szk
