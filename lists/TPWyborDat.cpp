/*
 * Lays out two date pickers and passes their values on. The owner may set both dates, calls
 * ValidateDateRange before using them and then reads each one as text; the getters do not check
 * the order themselves.
 */
#include "lists/TPWyborDat.h"

#include "core/DateFormat.h"

#include "controls/SessionDatePicker.h"
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TPWyborDat::TPWyborDat(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Zakres dat"));
    wxWindow* boxWindow = box->GetStaticBox();
    auto* fromLabel = new wxStaticText(boxWindow, wxID_ANY, _("Od"));
    from = new SessionDatePicker(boxWindow, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    auto* toLabel = new wxStaticText(boxWindow, wxID_ANY, _("Do"));
    to = new SessionDatePicker(boxWindow, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN, wxDefaultValidator, "datectrl");

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    // Column 1 holds the pickers, so they take the extra width and the labels keep theirs.
    grid->AddGrowableCol(1);
    grid->Add(fromLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(from, 0, wxEXPAND);
    grid->Add(toLabel, 0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(to, 0, wxEXPAND);
    // The usual border keeps the box's lines clear of the pickers.
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(box);
}

bool TPWyborDat::ValidateDateRange()
{
    // The time of day is cut off so that only days are compared: a start on 5 May at 14:00 and an
    // end on 5 May at 09:00 become equal and pass, while 6 May to 5 May is refused.
    const wxDateTime start = from->GetValue().GetDateOnly();
    const wxDateTime end = to->GetValue().GetDateOnly();
    if (start.IsLaterThan(end))
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

wxString TPWyborDat::GetDateFrom() const
{
    return FormatDate(from->GetValue());
}

wxString TPWyborDat::GetDateTo() const
{
    return FormatDate(to->GetValue());
}

void TPWyborDat::SetDateFrom(const wxDateTime& date)
{
    // The order is not checked here, so the two dates can be set in either sequence.
    from->SetValue(date);
}

void TPWyborDat::SetDateTo(const wxDateTime& date)
{
    to->SetValue(date);
}
} // namespace szk
