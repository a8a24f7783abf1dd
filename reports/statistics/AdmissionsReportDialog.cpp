/*
 * Builds the common frame of an admissions report dialog and runs its report. A derived window
 * works in a fixed order: this constructor adds the period, the window adds its own conditions to
 * the main sizer, then calls AddDepthAndGroup and last Finish. On Ok the dates are checked and the
 * derived BuildCommand supplies the command to run.
 */
#include "reports/statistics/AdmissionsReportDialog.h"

#include "controls/WindowHelpers.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/ReportBlocks.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
AdmissionsReportDialog::AdmissionsReportDialog(wxWindow* parent, int months_)
    : wxDialog(parent, wxID_ANY, wxEmptyString), months(months_)
{
    main = new wxBoxSizer(wxVERTICAL);
    const DateRangePickers base = AddDateRangeBox(this, main, _("Okres bazowy"));
    startDate = base.start;
    endDate = base.end;
}

// A window that skips this call leaves depth and group null, so its BuildCommand must not use
// them.
void AdmissionsReportDialog::AddDepthAndGroup()
{
    depth = AddDepthBox(this, main);
    group = AddGroupBox(this, main);
}

void AdmissionsReportDialog::Finish(const wxString& title)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(title);
    SetDefaultDates();
    // The sizer is attached only here, so whatever is added to it later is missing from the fitted
    // size.
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &AdmissionsReportDialog::OnOk, this, wxID_OK);
}

void AdmissionsReportDialog::SetDefaultDates(const wxDateTime& today)
{
    // Calendar months: a day the month lacks becomes its last day (31 August
    // less six months gives the last day of February).
    startDate->SetValue(today.GetDateOnly().Subtract(wxDateSpan::Months(months)));
    endDate->SetValue(today.GetDateOnly());
}

void AdmissionsReportDialog::OnOk(wxCommandEvent&)
{
    if (startDate->GetValue().GetDateOnly() > endDate->GetValue().GetDateOnly())
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
