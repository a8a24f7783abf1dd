/*
 * Takes the date and amount of one instalment and closes with OK only when both can be read and
 * the amount is not negative. The setters fill the fields before the dialog is shown, and OnOk
 * checks them in turn, stopping at the first problem. The parsed values are not kept: after OK the
 * caller gets the field texts from GetDate and GetAmount and must parse them itself.
 */
#include "finance/schedules/TFPozTerminarza.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxMoneyCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include "finance/schedules/ScheduleRules.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFPozTerminarza::TFPozTerminarza(wxWindow* parent) : wxDialog(parent, wxID_ANY, _(L"Pozycja terminarza"))
{
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Data")), 0, wxALIGN_CENTER_VERTICAL);
    dateField = new wxMaskedTextCtrl(this, wxID_ANY, SessionDateFormat);
    grid->Add(dateField, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Kwota")), 0, wxALIGN_CENTER_VERTICAL);
    amountField = new wxMoneyCtrl(this, wxID_ANY);
    grid->Add(amountField, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizerAndFit(top);
    CentreOnParent();
    Bind(wxEVT_BUTTON, &TFPozTerminarza::OnOk, this, wxID_OK);
}

void TFPozTerminarza::SetDate(const wxString& text)
{
    dateField->SetValue(text);
}

void TFPozTerminarza::SetAmount(const wxString& text)
{
    amountField->ChangeValue(text);
}

void TFPozTerminarza::SetGrosze(std::int64_t amount)
{
    amountField->SetGrosze(amount);
}

wxString TFPozTerminarza::GetDate() const
{
    return dateField->GetEnteredText();
}

// The text is returned as it stands in the field; the trimming in OnOk works on a copy, so
// surrounding spaces can still be present.
wxString TFPozTerminarza::GetAmount() const
{
    return amountField->GetValue();
}

// Returns nothing, so OnOk can show the message and leave in one statement. The dialog stays open
// with its entries, because OnOk neither closes it nor skips the event to the default handler.
void TFPozTerminarza::Refuse(const wxString& message)
{
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

void TFPozTerminarza::OnOk(wxCommandEvent&)
{
    // The empty date is tested before parsing, so that a missing date and a wrong one get
    // different messages.
    if (GetDate().empty())
        return Refuse(_(L"Nie określona data"));
    wxDateTime day;
    if (!ParseSessionDate(day, GetDate()))
    {
        dateField->SetFocus();
        return Refuse(_(L"Niepoprawna data"));
    }
    // Trimming first makes an amount of spaces alone count as missing rather than incorrect.
    const wxString amountText = amountField->GetValue().Strip(wxString::both);
    if (amountText.empty())
        return Refuse(_(L"Nie określona kwota"));
    const auto amount = schedules::ParseAmount(amountText);
    if (!amount)
        return Refuse(_(L"Niepoprawna kwota"));
    // Zero is accepted: an instalment of 0,00 passes.
    if (*amount < 0)
        return Refuse(_(L"Kwota pozycji terminarza nie może być mniejsza od zera"));
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
