/*
 * Gathers a base period and a list of further periods and writes them into one PRZYJECIA_ILOSCI
 * command. The list panel holds the further periods and calls back to AskForPeriod when a row is
 * added or edited; BuildCommand reads its rows in list order. The dates of the base period, the
 * depth and the group sit in controls the base class supplies.
 */
#include "reports/statistics/TFRapPorownajPrzyjecia.h"

#include "controls/TFDatyPicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/TPRapListaPorownan.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace szk
{
TFRapPorownajPrzyjecia::TFRapPorownajPrzyjecia(wxWindow* parent) : AdmissionsReportDialog(parent, 3)
{
    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Okresy dla porównania"));
    periods = new TPRapListaPorownan(listBox->GetStaticBox(), TPRapListaPorownan::Kind::Periods,
                                     [this](const wxArrayString* current, wxArrayString& values)
                                     { return AskForPeriod(current, values); });
    listBox->Add(periods, 1, wxEXPAND);
    main->Add(listBox, 1, wxEXPAND | wxALL, 5);

    AddDepthAndGroup();

    onlyNew = new wxCheckBox(
        this, wxID_ANY,
        _(L"Uwzględniaj tylko osoby, które miały pierwszy kontakt ze szkołą w zadanym okresie"));
    main->Add(onlyNew, 0, wxALL, 5);

    Finish(_(L"Porównanie przyjęć do szkoły"));
}

bool TFRapPorownajPrzyjecia::AskForPeriod(const wxArrayString* current, wxArrayString& values)
{
    TFDatyPicker picker(this);
    if (current)
    {
        // A row of the Periods kind has two value columns, start and end, so both indexes exist.
        picker.SetStartDateText((*current)[0]);
        picker.SetEndDateText((*current)[1]);
    }
    else
    {
        // A year back; 29 February becomes 28 February.
        picker.SetStartDate(startDate->GetValue().GetDateOnly().Subtract(wxDateSpan::Year()));
        picker.SetEndDate(endDate->GetValue().GetDateOnly().Subtract(wxDateSpan::Year()));
    }
    if (picker.ShowModal() != wxID_OK)
        return false;
    // Filled only after Ok, so a cancel leaves the caller's array as it was; the start goes first
    // because BuildCommand sends row[0] as DATA_OD.
    values.Clear();
    values.Add(picker.GetStartDate());
    values.Add(picker.GetEndDate());
    return true;
}

wxString TFRapPorownajPrzyjecia::BuildCommand() const
{
    wxString command = FormatCommand(
        "<RAPORT TYP=\"PRZYJECIA_ILOSCI\" POZIOM=\"%ld\" ID_KATEGORIA=\"%ld\" TYLKO_NOWE_OSOBY=\"%d\">",
        static_cast<long>(depth->GetValue()), group->GetGroupId(), onlyNew->GetValue() ? 1 : 0);
    command += FormatCommand("<POROWNAJ DATA_OD=\"%s\" DATA_DO=\"%s\"/>", FormatDate(startDate->GetValue()),
                             FormatDate(endDate->GetValue()));
    // The rows already hold date text and go out without FormatDate; two rows give three POROWNAJ
    // elements, the base first.
    for (const wxArrayString& row : periods->GetRows())
        command += FormatCommand("<POROWNAJ DATA_OD=\"%s\" DATA_DO=\"%s\"/>", row[0], row[1]);
    return command + "</RAPORT>";
}

} // namespace szk
