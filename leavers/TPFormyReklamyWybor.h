// One type of the marketing survey: its caption above a check list of the
// type's items, numbered from 1.
#pragma once
#include <wx/arrstr.h>
#include <wx/panel.h>

class wxCheckListBox;
class wxStaticText;

namespace szk
{
class TEngineRecordset;

class TPFormyReklamyWybor : public wxPanel
{
public:
    explicit TPFormyReklamyWybor(wxWindow* parent);

    void SetType(long typeId, const wxString& caption);
    long GetTypeId() const { return typeId; }
    // The rows of the items table whose WARTOSC_INT is this type.
    void Fill(TEngineRecordset& items);
    // Ticks the lines whose item id a row of the table names.
    void CheckChosen(TEngineRecordset& chosen);
    void CheckAll();
    void UncheckAll();
    int CountChecked() const;
    // One "<PARAMETR ID=.../>" per ticked line, in list order.
    wxString GetChosenXml() const;
    int GetSelection() const;
    void ClearSelection();

    wxCheckListBox* GetList() const { return list; }
    const wxArrayString& GetIds() const { return ids; }

private:
    void OnSelect(wxCommandEvent& event);

    long typeId = 0;
    wxArrayString ids;
    wxStaticText* caption = nullptr;
    wxCheckListBox* list = nullptr;
};
} // namespace szk
