#include "reports/statistics/TFPrzyjeciaPoLiceum.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/ReportBlocks.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFPrzyjeciaPoLiceum::TFPrzyjeciaPoLiceum(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    const DateRangePickers base = AddDateRangeBox(this, main, _("Okres bazowy"));
    startDate = base.start;
    endDate = base.end;

    auto* monthsBox = new wxStaticBoxSizer(
        wxHORIZONTAL, this,
        _(L"Okres czasu przed zapisem do szkoły policealnej dla sprawdzenia ukończenia liceum"));
    wxWindow* m = monthsBox->GetStaticBox();
    monthsBox->AddSpacer(95);
    monthsBox->Add(new wxStaticText(m, wxID_ANY, _(L"Ilość miesięcy")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   5);
    months = new wxSpinCtrl(m, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                            100, 6);
    monthsBox->Add(months, 0, wxALL, 5);
    main->Add(monthsBox, 0, wxEXPAND | wxALL, 5);

    depth = AddDepthBox(this, main);

    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    group = new TPWybGrupy(groupBox->GetStaticBox());
    group->SetSelectionMode(TGroupSelectionMode::Any);
    groupBox->Add(group, 0, wxEXPAND | wxALL, 5);
    main->Add(groupBox, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Przyjęcia po liceum"));
    SetDefaultDates();
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFPrzyjeciaPoLiceum::OnOk, this, wxID_OK);
}

void TFPrzyjeciaPoLiceum::SetDefaultDates(const wxDateTime& today)
{
    // Calendar months: 31 August gives the last day of February.
    startDate->SetValue(today.GetDateOnly().Subtract(wxDateSpan::Months(6)));
    endDate->SetValue(today.GetDateOnly());
}

wxString TFPrzyjeciaPoLiceum::BuildCommand() const
{
    return FormatCommand("<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" POZIOM=\"%ld\" ILOSC_MIESIECY=\"%ld\" "
                         "ID_KATEGORIA=\"%ld\" DATA_OD=\"%s\" DATA_DO=\"%s\">",
                         static_cast<long>(depth->GetValue()), static_cast<long>(months->GetValue()),
                         group->GetGroupId(), FormatDate(startDate->GetValue()),
                         FormatDate(endDate->GetValue())) +
           "</RAPORT>";
}

void TFPrzyjeciaPoLiceum::OnOk(wxCommandEvent&)
{
    if (startDate->GetValue().GetDateOnly() > endDate->GetValue().GetDateOnly())
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    TEngineQuery query;
    if (!query.Execute(BuildCommand(), true, true))
        return;
    reportText = query.GetText();
    EndModal(wxID_OK);
}
} // namespace szk
