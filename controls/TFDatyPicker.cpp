/*
 * Builds a dialog with two drop-down pickers for the first and last day of a range, and closes it
 * with OK only when the two are in order. Each setter, from text or from a date, goes through one
 * helper that drops invalid dates, so a failed parse keeps the earlier value. OK runs CheckRange
 * before the modal loop ends, and the getters format whatever the pickers hold at the time of the
 * call.
 */
#include "controls/TFDatyPicker.h"
#include "controls/SessionDatePicker.h"
#include "core/DateFormat.h"
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
wxBEGIN_EVENT_TABLE(TFDatyPicker, wxDialog)
    EVT_BUTTON(wxID_OK, TFDatyPicker::OnOk)
wxEND_EVENT_TABLE()

namespace
{
// The pickers are created without wxDP_ALLOWNONE, the style that lets a date picker hold no date,
// so an invalid date must not reach SetValue. ParseDate results come here unchecked.
void TFDatyPickerSet(SessionDatePicker* picker, const wxDateTime& date)
{
    if (date.IsValid())
        picker->SetValue(date);
}
} // namespace

TFDatyPicker::TFDatyPicker(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    // The labels and pickers are children of the static box, not of the dialog, as wxWidgets
    // recommends for controls laid out by a static box sizer. The buttons lie outside the box and
    // belong to the dialog.
    auto* boxSizer = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Zakres dat dla operacji"));
    wxStaticBox* box = boxSizer->GetStaticBox();
    auto* startLabel = new wxStaticText(box, wxID_ANY, _(L"Data początkowa"));
    startPicker = new SessionDatePicker(box, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    auto* endLabel = new wxStaticText(box, wxID_ANY, _(L"Data końcowa"));
    endPicker = new SessionDatePicker(box, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    auto* ok = new wxButton(this, wxID_OK, _("Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Anuluj"));
    SetTitle(_("Zakres dat"));

    auto* outer = new wxFlexGridSizer(2, 1, 0, 0);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(startLabel, 0, wxALL, 5);
    grid->Add(startPicker, 0);
    grid->Add(endLabel, 0, wxALL, 5);
    grid->Add(endPicker, 0);
    boxSizer->Add(grid, 1, wxEXPAND);
    auto* boxRow = new wxBoxSizer(wxHORIZONTAL);
    boxRow->Add(boxSizer, 1, wxEXPAND | wxALL, 5);
    outer->Add(boxRow, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    outer->Add(buttons, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(outer);
    Fit();
    Layout();
    Centre();
}

void TFDatyPicker::SetStartDateText(const wxString& text)
{
    TFDatyPickerSet(startPicker, ParseDate(text));
}

void TFDatyPicker::SetEndDateText(const wxString& text)
{
    TFDatyPickerSet(endPicker, ParseDate(text));
}

void TFDatyPicker::SetStartDate(const wxDateTime& date)
{
    TFDatyPickerSet(startPicker, date);
}

void TFDatyPicker::SetEndDate(const wxDateTime& date)
{
    TFDatyPickerSet(endPicker, date);
}

wxString TFDatyPicker::GetStartDate() const
{
    return FormatDate(startPicker->GetValue());
}

wxString TFDatyPicker::GetEndDate() const
{
    return FormatDate(endPicker->GetValue());
}

bool TFDatyPicker::CheckRange()
{
    // GetDateOnly drops the time of day, so a start at 15:00 and an end at 08:00 on the same day
    // still pass. Validity is tested first because comparing an invalid wxDateTime asserts; a
    // range with an invalid end counts as good.
    const wxDateTime start = startPicker->GetValue();
    const wxDateTime end = endPicker->GetValue();
    if (!start.IsValid() || !end.IsValid() || start.GetDateOnly() <= end.GetDateOnly())
        return true;
    wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                 wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void TFDatyPicker::OnOk(wxCommandEvent& event)
{
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog after a
    // failed check; it stays open with both dates kept.
    if (CheckRange())
        EndModal(wxID_OK);
}
} // namespace szk
