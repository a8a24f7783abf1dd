/*
 * Shows the data of one bank transfer in read-only fields above a learner search panel. The opener
 * fills the fields with SetTransfer, shows the dialog and then reads GetSelectedId. The same
 * dialog can serve one transfer after another, with ForgetChoice called in between so that the
 * previous learner is not taken for the next transfer.
 */
#include "lists/TFWybStudentPelnyPlat.h"
#include "controls/wxHtmlWin.h"
#include "lists/TPWybStudentPelny.h"
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
constexpr int kTFWybStudentPelnyPlatAbortId = 1000;
}

wxBEGIN_EVENT_TABLE(TFWybStudentPelnyPlat, wxDialog)
    EVT_BUTTON(kTFWybStudentPelnyPlatAbortId, TFWybStudentPelnyPlat::OnAbortImport)
wxEND_EVENT_TABLE()

TFWybStudentPelnyPlat::TFWybStudentPelnyPlat(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    auto* senderLabel = new wxStaticText(this, wxID_ANY, _("Nadawca"));
    senderField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* textLabel = new wxStaticText(this, wxID_ANY, _(L"Treść"));
    textField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* amountLabel = new wxStaticText(this, wxID_ANY, _("Kwota"));
    amountField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* dateLabel = new wxStaticText(this, wxID_ANY, _("        Data operacji"));
    dateField =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    auto* abort = new wxButton(this, kTFWybStudentPelnyPlatAbortId, _(L"Przerwij akcję importu przelewów"));
    panel = new TPWybStudentPelny(this, wxID_ANY);
    SetTitle(_(L"Wybór ucznia"));

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(senderLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(senderField, 1, wxEXPAND);
    grid->Add(textLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(textField, 1, wxEXPAND);
    grid->Add(amountLabel, 0, wxALIGN_CENTER_VERTICAL);
    // Amount, date and the abort button share one cell, which keeps the grid at two cells a row: a
    // label and its content.
    auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
    amountRow->Add(amountField, 0, wxALIGN_CENTER_VERTICAL);
    amountRow->Add(dateLabel, 0, wxALIGN_CENTER_VERTICAL);
    amountRow->Add(dateField, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    amountRow->Add(abort, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 200);
    grid->Add(amountRow, 1, wxEXPAND);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 5);
    column->Add(panel, 1, wxEXPAND);
    SetSizer(column);
    // Hidden before Fit, so that the dialog is not sized for a strip that is not shown.
    panel->HideNotFoundStrip();
    Fit();
    Centre();
    panel->SetResultOwner(this);
}

void TFWybStudentPelnyPlat::SetTransfer(const wxString& sender, const wxString& text, const wxString& date,
                                        const wxString& amount)
{
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    senderField->ChangeValue(sender);
    textField->ChangeValue(text);
    dateField->ChangeValue(date);
    amountField->ChangeValue(amount);
}

void TFWybStudentPelnyPlat::ReloadGroupTree(const wxString& space)
{
    panel->ReloadGroupTree(space);
}

void TFWybStudentPelnyPlat::ForgetChoice()
{
    panel->resultView->ForgetChoice();
}

long TFWybStudentPelnyPlat::GetSelectedId() const
{
    // The abort outranks a choice: with learner 25 chosen and the import aborted, the result is
    // still -1. Nothing here sets the flag back, so it lasts as long as the dialog object.
    return aborted ? -1 : panel->GetSelectedId();
}

void TFWybStudentPelnyPlat::OnAbortImport(wxCommandEvent&)
{
    aborted = true;
    // Ends with the code of OK, so the opener can tell an abort from a choice only by the -1 of
    // GetSelectedId.
    EndModal(wxID_OK);
}
} // namespace szk
