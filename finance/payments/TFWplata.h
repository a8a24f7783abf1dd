// A pupil's payment into one of the pupil's current settlement accounts:
// cash at the desk (kind 3) or a bank transfer (kind 2), with the account's
// figures and a proposed amount.
#pragma once
#include "core/MoneyText.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include <wx/dialog.h>

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMaskedTextCtrl;
class wxMoneyCtrl;

inline constexpr int kPaymentKindTransfer = 2;
inline constexpr int kPaymentKindCash = 3;

class TFWplata : public wxDialog
{
public:
    TFWplata(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_DIALOG_STYLE);

    void SetClientId(long id) { clientId = id; }
    void SetHolderId(long id) { holderId = id; }
    void SetPaymentKind(int kind) { paymentKind = kind; }
    // Fills the account list and loads the first account; false (the reason
    // shown) when there is none or the read failed.
    bool LoadAccounts();
    void SetStateId(long id);
    long GetOperationId() const { return operationId; }

    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxTextCtrl* GetNumberField() const { return numberField; }
    wxTextCtrl* GetDescriptionField() const { return descriptionField; }
    wxChoice* GetAccountChoice() const { return accountChoice; }
    wxString GetRemainingText() const;
    wxString GetArrearsText() const;
    wxString GetOverpaidText() const;

private:
    void LoadState();
    void OnAccountSelected(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    long clientId = 0;
    long holderId = 0;
    long stateId = 0;
    int paymentKind = kPaymentKindCash;
    long operationId = 0;
    TEngineQuery query;
    TEngineQuery accountsQuery;
    TEngineRecordset accountRows;

    wxChoice* accountChoice = nullptr;
    wxStaticText* arrearsDay = nullptr;
    wxStaticText* arrearsAmount = nullptr;
    wxStaticText* overpaidAmount = nullptr;
    wxStaticText* nextDay = nullptr;
    wxStaticText* nextAmount = nullptr;
    wxStaticText* remaining = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxStaticText* dateLabel = nullptr;
    wxMaskedTextCtrl* dateField = nullptr;
    wxStaticText* numberLabel = nullptr;
    wxTextCtrl* numberField = nullptr;
    wxTextCtrl* descriptionField = nullptr;
};

// The side tree's "Wpłata do kasy": books a cash payment and prints its receipt.
void BookCashPayment(wxWindow* parent, long holderId, long clientId);
// "Wpłata przelewem": books a transfer payment.
void BookTransferPayment(wxWindow* parent, long holderId, long clientId);
} // namespace szk
