// The definitions page of the marketing information: the type chosen in the
// combo and its items, added, changed, deleted and put in order; the button
// "Edycja listy typów" opens the types.
#pragma once
#include <wx/arrstr.h>
#include <wx/panel.h>

class wxComboBox;

namespace szk
{
class wxXmlListCtrl;

// "TAK" when the lowest bit of the restricted-view value is set.
wxString FormatRestrictedView(const wxString& column, const wxString& value);

class TPFormyReklamyDefi : public wxPanel
{
public:
    enum
    {
        ListId = 7,
        EditTypesId = 100,
        TypeComboId = 101
    };
    explicit TPFormyReklamyDefi(wxWindow* parent);

    bool Load();
    void ChangeType();
    void EditTypes();
    void AddItem();
    void EditItem(bool showAfterFailedLoad = false);
    void DeleteItem();
    void MoveItem(int step);

    long GetTypeId() const { return typeId; }
    wxComboBox* GetTypeCombo() const { return typeCombo; }
    wxXmlListCtrl* GetList() const { return list; }

private:
    wxString ItemsCommand() const;
    void OnListKey(wxKeyEvent& event);

    long typeId = 0;
    wxArrayString typeChoices;
    wxComboBox* typeCombo = nullptr;
    wxXmlListCtrl* list = nullptr;
};
} // namespace szk
