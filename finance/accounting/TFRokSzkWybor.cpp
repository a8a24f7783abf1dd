/*
 * Lets the user pick a school year from a radio box and returns it as a key. The constructor
 * builds only the buttons; one of the two fill methods then prepares the item texts and hands them
 * to Fill, which creates the box above the buttons. A fill must come before the dialog is shown or
 * its key is read, since choice is null until then.
 */
#include "finance/accounting/TFRokSzkWybor.h"

#include "finance/accounting/AccountingRules.h"
#include "finance/payments/DialogClose.h"

#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

namespace szk
{
TFRokSzkWybor::TFRokSzkWybor(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size)
    : wxDialog(parent, id, title, pos, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    SetTitle(_(L"Wybór roku szkolnego"));
    top = new wxFlexGridSizer(2, 1, 0, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    SetSizerAndFit(top);
    Layout();
    Bind(wxEVT_BUTTON, &TFRokSzkWybor::OnOk, this, wxID_OK);
}

void TFRokSzkWybor::FillFromAccountStates(long holderId, const wxString& accountNumber)
{
    wxArrayString items;
    // Added before the read, so the radio box has at least one item and SetSelection(0) in Fill is
    // valid even when no state comes back.
    items.Add(_(L"Bieżący"));
    TEngineQuery query;
    if (query.Execute(
            FormatCommand("<STAN_LISTA ID_RACHUNEK=\"%ld\" KONTO=\"%s\"/>", holderId, accountNumber)))
    {
        TEngineRecordset rows;
        rows.AttachQuery(query);
        for (rows.First(); !rows.Eof(); rows.Next())
            items.Add(FormatSchoolYear(rows.GetField("UWAGA")));
    }
    Fill(items);
}

void TFRokSzkWybor::FillFixedYears()
{
    Fill(FixedSchoolYearItems(SchoolYear));
}

// Use one fill per dialog: each call creates a new radio box and points choice at it.
void TFRokSzkWybor::Fill(const wxArrayString& items)
{
    choice = new wxRadioBox(this, wxID_ANY, _("Rok szkolny"), wxDefaultPosition, wxDefaultSize, items, 1,
                            wxRA_SPECIFY_COLS);
    choice->SetSelection(0);
    // The buttons were added in the constructor, so the box is inserted at position 0 to land
    // above them.
    top->Insert(0, choice, 1, wxALL | wxEXPAND, 5);
    top->Fit(this);
    top->SetSizeHints(this);
    Layout();
}

// The key is worked out from the item's text, not its position, so the labels the fills produce
// must stay in a form that SchoolYearKeyOfItem reads.
wxString TFRokSzkWybor::GetSelectedYearKey() const
{
    return SchoolYearKeyOfItem(choice->GetString(choice->GetSelection()));
}

void TFRokSzkWybor::OnOk(wxCommandEvent&)
{
    CloseWithCode(*this, wxID_OK);
}
} // namespace szk
