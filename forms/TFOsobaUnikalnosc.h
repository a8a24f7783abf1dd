// "Sprawdzenie unikalności danych osoby": the other occurrences a duplicate
// search found, and the operator's choice of what to do with them.
#pragma once
#include <wx/dialog.h>

class wxRadioBox;
class wxStaticText;

namespace szk
{
class TEngineRecordset;
class wxXmlListCtrl;

class TFOsobaUnikalnosc : public wxDialog
{
public:
    TFOsobaUnikalnosc(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // Shows the search's table (kept by the caller) with its first row selected.
    void FillList(TEngineRecordset& matches);
    void SetInfoText(const wxString& text);
    // The index (0-3) of the chosen operation.
    int GetChoice() const;
    // The person (ID_OSOBA) of the selected row; of the first row when none is selected.
    long GetChosenPersonId() const;

    wxXmlListCtrl* list = nullptr;
    wxRadioBox* operations = nullptr;

private:
    wxStaticText* info = nullptr;
    TEngineRecordset* matches = nullptr;
};
} // namespace szk
