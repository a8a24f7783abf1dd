// A payout from a cash desk after the cash available is shown, printed as a KW.
#pragma once
#include "core/MoneyText.h"
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

namespace szk
{
class wxMoneyCtrl;

class TFWyplata : public wxDialog
{
public:
    TFWyplata(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE);

    void SetOperatorId(long id) { operatorId = id; }
    void SetCashDeskId(long id) { cashDeskId = id; }
    // Reads the cash available; false (the reason shown) when it cannot.
    bool Init();
    long GetOperationId() const { return operationId; }
    int ShowModal() override;

    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxStaticText* GetAvailable() const { return available; }

private:
    void OnOk(wxCommandEvent& event);

    long operatorId = 0;
    long cashDeskId = 0;
    Grosze availableGrosze = 0;
    long operationId = 0;
    TEngineQuery query;
    wxStaticText* available = nullptr;
    wxMoneyCtrl* amountField = nullptr;
    wxTextCtrl* descriptionField = nullptr;
    wxTextCtrl* beneficiaryField = nullptr;
    wxTextCtrl* documentField = nullptr;
};
} // namespace szk
