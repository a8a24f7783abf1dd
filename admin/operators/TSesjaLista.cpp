/*
 * Collects the conditions of a log-in history query, sends them to the engine and keeps the text
 * that comes back. The constructor stacks the two result boxes, the date range and the operator
 * picker above the buttons. OK leads to OnOk, which checks the input, runs one command and stores
 * its answer before the dialog ends. A caller therefore reads GetResult only after wxID_OK.
 */
#include "admin/operators/TSesjaLista.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "lists/TPWyborDat.h"
#include "lists/TPWyborOperatora.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TSesjaLista::TSesjaLista(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Lista sesji operatorów"));
    auto* results = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Wynik logowania"));
    successful = new wxCheckBox(results->GetStaticBox(), wxID_ANY, _(L"Prawidłowe"));
    failed = new wxCheckBox(results->GetStaticBox(), wxID_ANY, _(L"Błędne"));
    // Both boxes start ticked, so an untouched dialog passes ValidateResults and asks for both
    // kinds of log-in.
    successful->SetValue(true);
    failed->SetValue(true);
    results->Add(successful, 0, wxALL, 5);
    results->Add(failed, 0, wxALL, 5);
    dates = new TPWyborDat(this);
    chosenOperator = new TPWyborOperatora(this);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(results, 0, wxALL | wxEXPAND, 5);
    top->Add(dates, 0, wxALL | wxEXPAND, 5);
    top->Add(chosenOperator, 0, wxALL | wxEXPAND, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(top);
    // OnOk does not skip the event, so the standard OK handling stays out and a refused check or
    // failed query leaves the dialog open.
    Bind(wxEVT_BUTTON, &TSesjaLista::OnOk, this, wxID_OK);
}

void TSesjaLista::SetOperator(long operatorId)
{
    chosenOperator->SetOperator(operatorId);
}

bool TSesjaLista::ValidateResults()
{
    if (successful->GetValue() || failed->GetValue())
        return true;
    wxMessageBox(_("Wybierz przynajmniej jeden wynik logowania"), _(L"Błąd"), wxOK | wxICON_WARNING, this);
    return false;
}

void TSesjaLista::OnOk(wxCommandEvent&)
{
    // The date check runs only once a result is ticked, so the operator is not told about both at
    // once.
    if (!ValidateResults() || !dates->ValidateDateRange())
        return;
    TEngineQuery q;
    // The boxes travel as separate 1/0 flags: with only the failed box ticked the command carries
    // BLEDNE="1" PRAWIDLOWE="0".
    if (!q.Execute(
            FormatCommand("<SESJA_HISTORIA ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\" ID_OPERATOR=\"%ld\" "
                          "BLEDNE=\"%d\" PRAWIDLOWE=\"%d\"/>",
                          dates->GetDateFrom(), dates->GetDateTo(), chosenOperator->GetOperatorId(),
                          failed->GetValue() ? 1 : 0, successful->GetValue() ? 1 : 0)))
        return;
    result = q.GetText();
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
