/*
 * Collects two masked date texts and lets the OK button close the dialog only when they fit
 * together. OnOk checks each field by itself, then their order, and ends the modal loop; a refusal
 * leaves the dialog open with the entries kept. The getters read the fields directly, so a caller
 * uses them after ShowModal, while the dialog still exists.
 */
#include "controls/TFDaty.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/DateFormat.h"
#include "core/TSessionOperator.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFDaty, wxDialog)
    EVT_BUTTON(wxID_OK, TFDaty::OnOk)
wxEND_EVENT_TABLE()

TFDaty::TFDaty(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
               const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* prompt = new wxStaticText(this, wxID_ANY, _("Podaj zakres dat dla operacji"));
    auto* startLabel = new wxStaticText(this, wxID_ANY, _(L"Data początkowa"));
    startField = new wxMaskedTextCtrl(this, wxID_ANY);
    auto* endLabel = new wxStaticText(this, wxID_ANY, _(L"Data końcowa"));
    endField = new wxMaskedTextCtrl(this, wxID_ANY);
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_("Zakres dat"));
    startField->SetMask(SessionDateFormat);
    endField->SetMask(SessionDateFormat);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(prompt, 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 10, 1);
    grid->Add(startLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(startField, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    grid->Add(endLabel, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(endField, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(grid, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(column);
    Fit();
    Centre(wxBOTH);
}

wxString TFDaty::GetStartDate() const
{
    return startField->GetEnteredText();
}

wxString TFDaty::GetEndDate() const
{
    return endField->GetEnteredText();
}

// Takes the place of wxDialog's own OK handling, as the event is not skipped.
void TFDaty::OnOk(wxCommandEvent& event)
{
    // Stops at the first field that fails, start before end. This comes before the comparison
    // because wxDateTime's operators need valid dates.
    for (wxMaskedTextCtrl* field : {startField, endField})
        if (!field->CheckDateOrEmpty())
            return;
    const wxString start = GetStartDate();
    const wxString end = GetEndDate();
    // An empty field leaves the range open on that side, and two empty ones skip the comparison as
    // well. A start on the 10th with an end on the 9th is refused; the same day twice is accepted.
    if (!start.empty() && !end.empty() && ParseDate(start) > ParseDate(end))
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    EndModal(wxID_OK);
}
} // namespace szk
