// A pupil's overpayment paid back in cash from the operator's own desk: the
// chosen settlement account's balance and overpayment, the amount, day, KW
// number and description; booked as one STUDENT_WYPLATA transaction.
#pragma once
#include "core/MoneyText.h"
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class TPKlientBiezaceKonta;
class wxMaskedTextCtrl;
class wxMoneyCtrl;

class TFStudentWyplata : public wxDialog
{
public:
    TFStudentWyplata(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE);

    void SetKind(int payoutKind) { kind = payoutKind; }
    // Keeps the ids, loads the accounts and the first one's figures; false
    // (the reason shown) when either fails.
    bool SetPupil(long clientId, long holderId);
    // The chosen account's balance and overpayment, the amount and
    // description preset; false (figures cleared, nothing bookable) when
    // they cannot be read.
    bool LoadBalance();
    bool CheckInput();
    wxString BuildPayoutCommand() const;
    long GetOperationId() const { return operationId; }

    TPKlientBiezaceKonta* GetAccounts() const { return accounts; }
    wxStaticText* GetOverpayment() const { return overpayment; }
    wxStaticText* GetBalance() const { return balanceLabel; }
    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxTextCtrl* GetVoucherField() const { return voucherField; }
    wxTextCtrl* GetDescriptionField() const { return descriptionField; }

private:
    void OnOk(wxCommandEvent& event);
    void OnAccountChanged(wxCommandEvent& event);
    void ClearFigures();

    long clientId = 0;
    long holderId = 0;
    long stateId = 0;
    long operationId = 0;
    int kind = 0;
    Grosze overpaid = 0;
    // The figures on show are the chosen account's.
    bool loaded = false;
    TEngineQuery query;
    TPKlientBiezaceKonta* accounts = nullptr;
    wxStaticText* overpayment = nullptr;
    wxStaticText* balanceLabel = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxTextCtrl* voucherField = nullptr;
    wxTextCtrl* descriptionField = nullptr;
};

// The pupil branch's "Wypłata": the payout and, unless "NieDrukujKW", its KW.
void PayOutOverpayment(wxWindow* parent, long clientId, long holderId);
} // namespace szk
