// The range dialog of the statements of financial operations: one day or a
// range, a settlement account (or all) and, for the statement of all
// operations, the kind of date.
#pragma once
#include "core/TEngineQuery.h"
#include <vector>
#include <wx/dialog.h>

class wxComboBox;
class wxPanel;
class wxRadioBox;
class wxRadioButton;

namespace szk
{
class MyDatePicker;

class TFRapOperacje : public wxDialog
{
public:
    TFRapOperacje(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxDEFAULT_DIALOG_STYLE);

    // The settlement accounts of every status, "Wszystkie" first; false
    // (the reason shown) when there is none or the read failed.
    bool LoadAccounts();
    // Shows "Typ daty" set to the statement mode.
    void ShowDateKindChoice();

    bool IsRange() const { return range; }
    wxString GetDate() const;
    wxString GetDateFrom() const;
    wxString GetDateTo() const;
    long GetDateKind() const;
    wxString GetAccount() const { return account; }
    void SetDate(const wxDateTime& date);
    void SetDateFrom(const wxDateTime& date);
    void SetDateTo(const wxDateTime& date);

    enum
    {
        ID_DATE = 101,
        ID_RANGE = 102
    };

    wxComboBox* GetAccounts() const { return accounts; }
    wxRadioButton* GetRangeButton() const { return rangeButton; }
    wxRadioBox* GetDateKindBox() const { return dateKind; }

private:
    void OnOk(wxCommandEvent& event);
    void OnDateModeChanged(wxCommandEvent& event);

    bool range = false;
    wxString account;
    TEngineQuery query;
    // KONTO of each account in the order of the list, below "Wszystkie".
    std::vector<wxString> accountNumbers;
    wxComboBox* accounts = nullptr;
    wxRadioButton* dateButton = nullptr;
    wxRadioButton* rangeButton = nullptr;
    MyDatePicker* date = nullptr;
    MyDatePicker* dateFrom = nullptr;
    MyDatePicker* dateTo = nullptr;
    wxPanel* rangePanel = nullptr;
    wxRadioBox* dateKind = nullptr;
};
} // namespace szk
