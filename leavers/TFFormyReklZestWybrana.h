// The marketing information report of one chosen item: its type, the item,
// the range and the group; the report's HTML goes back to the opener.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;

namespace szk
{
class TPWybGrupy;
class TPWyborDat;
class wxXmlListCtrl;

class TFFormyReklZestWybrana : public wxDialog
{
public:
    enum
    {
        TypeComboId = 101,
        ItemListId = 102
    };
    explicit TFFormyReklZestWybrana(wxWindow* parent);

    bool Load();
    void OnTypeSelected();
    bool RunReport();
    const wxString& GetReportText() const { return report; }

    wxComboBox* GetTypeCombo() const { return typeCombo; }
    wxXmlListCtrl* GetItems() const { return items; }
    TPWybGrupy* GetGroup() const { return group; }
    TPWyborDat* GetDates() const { return dates; }
    int GetAllItems() const { return allItems; }

private:
    wxString ItemsCommand() const;

    wxArrayString typeChoices;
    long typeId = 0;
    int allItems = 0;
    wxString report;
    wxComboBox* typeCombo = nullptr;
    wxXmlListCtrl* items = nullptr;
    TPWyborDat* dates = nullptr;
    TPWybGrupy* group = nullptr;
};
} // namespace szk
