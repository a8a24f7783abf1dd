// Range of a payment report ("Zakres raportu"): a settlement account, a
// school year, which learners and, when asked for, a date range.
#pragma once
#include "controls/SessionDatePicker.h"
#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dialog.h>

class wxChoice;
class wxPanel;
class wxRadioBox;

namespace szk
{
class MainWindowHost;

class TFZakresRapZal : public wxDialog
{
public:
    explicit TFZakresRapZal(wxWindow* parent);

    bool LoadAccounts();
    void ShowDateRange();
    wxString GetAccountNumber() const { return accountNumber; }
    // The start year of the chosen school year; empty for "Bieżący".
    wxString GetSchoolYear() const;
    // 1 learners still learning, 0 all, 100 those who finished.
    int GetScope() const;
    wxString GetDateFrom() const;
    wxString GetDateTo() const;

    wxChoice* GetAccountChoice() const { return accountChoice; }
    wxChoice* GetYearChoice() const { return yearChoice; }
    wxRadioBox* GetScopeBox() const { return scopeBox; }
    SessionDatePicker* GetFromPicker() const { return fromPicker; }
    SessionDatePicker* GetToPicker() const { return toPicker; }

    // The year items for a current school year's start year: "Bieżący", then
    // every year from it down to 2005, newest first.
    static wxArrayString YearItems(long currentStartYear);

private:
    void OnOk(wxCommandEvent& event);

    wxChoice* accountChoice = nullptr;
    wxChoice* yearChoice = nullptr;
    wxRadioBox* scopeBox = nullptr;
    wxPanel* datePanel = nullptr;
    SessionDatePicker* fromPicker = nullptr;
    SessionDatePicker* toPicker = nullptr;
    wxArrayString accountNumbers;
    wxString accountNumber;
    bool dateRange = false;
};

// The arrears report of the group (0: the school) in the current page.
void ShowArrearsReport(MainWindowHost& host, long groupId);
} // namespace szk
