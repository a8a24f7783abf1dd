/*
 * Adds a number of months to the shared admissions dialog and turns the chosen values into one
 * RAPORT command. The constructor fills the inherited sizer from top to bottom, so the month box
 * stands above the depth and group controls, and Finish comes last with the title. BuildCommand
 * only reads the controls.
 */
#include "reports/statistics/TFPrzyjeciaPoLiceum.h"

#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "lists/TPWybGrupy.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFPrzyjeciaPoLiceum::TFPrzyjeciaPoLiceum(wxWindow* parent) : AdmissionsReportDialog(parent, 6)
{
    auto* monthsBox = new wxStaticBoxSizer(
        wxHORIZONTAL, this,
        _(L"Okres czasu przed zapisem do szkoły policealnej dla sprawdzenia ukończenia liceum"));
    wxWindow* m = monthsBox->GetStaticBox();
    monthsBox->AddSpacer(95);
    monthsBox->Add(new wxStaticText(m, wxID_ANY, _(L"Ilość miesięcy")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   5);
    // Starts at 6 and is held between 1 and 100.
    months = new wxSpinCtrl(m, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                            100, 6);
    monthsBox->Add(months, 0, wxALL, 5);
    main->Add(monthsBox, 0, wxEXPAND | wxALL, 5);
    AddDepthAndGroup();
    Finish(_(L"Przyjęcia po liceum"));
}

wxString TFPrzyjeciaPoLiceum::BuildCommand() const
{
    // wxSpinCtrl returns an int while %ld takes a long, hence the casts.
    return FormatCommand("<RAPORT TYP=\"PRZYJECIA_PO_LICEUM\" POZIOM=\"%ld\" ILOSC_MIESIECY=\"%ld\" "
                         "ID_KATEGORIA=\"%ld\" DATA_OD=\"%s\" DATA_DO=\"%s\">",
                         static_cast<long>(depth->GetValue()), static_cast<long>(months->GetValue()),
                         group->GetGroupId(), FormatDate(startDate->GetValue()),
                         FormatDate(endDate->GetValue())) +
           "</RAPORT>";
}
} // namespace szk
