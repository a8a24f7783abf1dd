// Combo box whose items carry numeric ids (an empty item with id 0 stands
// for no choice).
#pragma once
#include <wx/clntdata.h>
#include <wx/combobox.h>

namespace szk
{
// Id held by an item of wxComboBoxId.
class TLongInt : public wxClientData
{
public:
    explicit TLongInt(long value = 0) : value(value) {}
    long GetValue() const { return value; }

    long value;
};

class wxComboBoxId : public wxComboBox
{
public:
    wxComboBoxId(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                 const wxString choices[] = nullptr, long style = 0,
                 const wxValidator& validator = wxDefaultValidator, const wxString& name = wxComboBoxNameStr);

    void AppendWithId(const wxString& text, long id);
    // Id 0 changes nothing; an id no item carries leaves the selection.
    void SelectId(long id);
    long IdAt(int index) const;
    // 0 when nothing is selected.
    long GetSelectedId() const;
    // The sub-categories of a category (all but the excluded one), then the
    // empty item.
    void FillCategories(long excludedId, long parentId);
};
} // namespace szk
