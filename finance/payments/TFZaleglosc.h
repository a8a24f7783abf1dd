// Arrears booked on one of a pupil's current settlement accounts, or
// written off.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class TPKlientBiezaceKonta;
class wxMaskedTextCtrl;
class wxMoneyCtrl;

class TFZaleglosc : public wxDialog
{
public:
    TFZaleglosc(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    // Mode 2: a write-off.
    void SetWriteOff(int mode);
    // Keeps the ids and loads the account panel; false (the reason shown)
    // when no account can be offered.
    bool SetPupil(long clientId, long holderId);

    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxTextCtrl* GetDescriptionField() const { return descriptionField; }
    TPKlientBiezaceKonta* GetAccounts() const { return accounts; }

private:
    void OnOk(wxCommandEvent& event);

    int mode = 1;
    long clientId = 0;
    long holderId = 0;
    TEngineQuery query;
    TPKlientBiezaceKonta* accounts = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxTextCtrl* descriptionField = nullptr;
};

// The side tree's "Wpisanie zaległości w płatnościach" (writeOff false) and
// "Umorzenie zaległości" (true) for the current pupil.
void OpenArrears(wxWindow* parent, long clientId, long holderId, bool writeOff);
// "Przeniesienie salda z ubiegłego roku" for the current pupil.
void CarryPupilBalance(wxWindow* parent, long clientId, long holderId);
} // namespace szk
