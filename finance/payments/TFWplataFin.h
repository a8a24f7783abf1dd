// Other income into a cash desk ("Przychody różne"), printed as a KP.
#pragma once
#include "core/TEngineQuery.h"
#include <wx/dialog.h>

class wxTextCtrl;

namespace szk
{
class wxMoneyCtrl;

class TFWplataFin : public wxDialog
{
public:
    TFWplataFin(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE);

    void SetOperatorId(long id) { operatorId = id; }
    // Above zero, this desk takes precedence over the operator in the booking; at 0 the operator's
    // own desk is used.
    void SetCashDeskId(long id) { cashDeskId = id; }
    // To be called after the setters and before the dialog is shown; false means the operator
    // query failed.
    bool Init();
    long GetOperationId() const { return operationId; }

    wxMoneyCtrl* GetAmountField() const { return amountField; }
    wxTextCtrl* GetDescriptionField() const { return descriptionField; }
    wxTextCtrl* GetPayerField() const { return payerField; }

private:
    void OnOk(wxCommandEvent& event);

    long operatorId = 0;
    long cashDeskId = 0;
    // Stays 0 until the engine has accepted the booking.
    long operationId = 0;
    TEngineQuery query;
    // The controls are child windows, deleted by the dialog; these pointers do not own them.
    wxMoneyCtrl* amountField = nullptr;
    wxTextCtrl* descriptionField = nullptr;
    wxTextCtrl* payerField = nullptr;
};
} // namespace szk
