// One instalment of a schedule: its date and amount, checked on "Ok".
#pragma once
#include <cstdint>
#include <wx/dialog.h>

namespace szk
{
class wxMaskedTextCtrl;
class wxMoneyCtrl;

class TFPozTerminarza : public wxDialog
{
public:
    explicit TFPozTerminarza(wxWindow* parent);

    void SetDate(const wxString& text);
    void SetAmount(const wxString& text);
    // An amount held, in the form the amount field takes ("1234,50").
    void SetGrosze(std::int64_t amount);
    // The entered date; empty when nothing was entered.
    wxString GetDate() const;
    wxString GetAmount() const;

    wxMaskedTextCtrl* GetDateField() const { return dateField; }
    wxMoneyCtrl* GetAmountField() const { return amountField; }

private:
    void OnOk(wxCommandEvent& event);
    void Refuse(const wxString& message);

    wxMaskedTextCtrl* dateField = nullptr;
    wxMoneyCtrl* amountField = nullptr;
};
} // namespace szk
