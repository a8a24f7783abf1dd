// "Frekwencja miesięczna dla grupy": each learner's attendance in one month
// as a percentage, a monthly attendance list (KL_LISTA TYP 10) dated on the
// first day of its month whose persons carry hundredths of a per cent.
#pragma once
#include "controls/FormWalkers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"

#include <vector>
#include <wx/datetime.h>
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

namespace szk
{
class wxComboBoxId;
class wxXmlGrid;

class TFFrekwencjaMiesGrupa : public wxDialog
{
public:
    TFFrekwencjaMiesGrupa(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);

    // The months a new list may be for, in the order offered.
    void SetMonths(const std::vector<int>& offered) { months = offered; }
    // A stored list: its id and 0, 0; a new list: 0, the group and the period.
    bool Load(long listId, long groupId, long periodCode);

    wxString BuildSaveCommand();

    wxXmlGrid* GetGrid() const { return grid; }
    wxComboBoxId* GetMonthChoice() const { return monthChoice; }

private:
    void AddPerson(const wxString& surname, const wxString& name, long clientId, long percent);
    bool FillMonths();
    void ChosenMonthDate();
    bool CheckMonth();
    void OnOk(wxCommandEvent& event);
    // Every person's percentage as the grid shows it (two decimals).
    std::vector<TShownValue> ShownPercentages();

    std::vector<int> months;
    int rowCount = 0;
    long listId = 0;
    long groupId = 0;
    long periodCode = 0;
    // The stored list's change counter as read.
    wxString listCounter;
    wxDateTime date;
    TEngineQuery personRequest;
    TEngineRecordset personTable;
    TEngineQuery groupRequest;
    TEngineRecordset groupTable;

    wxComboBoxId* monthChoice = nullptr;
    wxStaticText* periodText = nullptr;
    wxXmlGrid* grid = nullptr;
};
} // namespace szk
