#include "reports/statistics/TFRapPorownajPrzyjecia.h"

#include "controls/TFDatyPicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/ReportBlocks.h"
#include "reports/statistics/TPRapListaPorownan.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace szk
{
TFRapPorownajPrzyjecia::TFRapPorownajPrzyjecia(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    const DateRangePickers base = AddDateRangeBox(this, main, _("Okres bazowy"));
    startDate = base.start;
    endDate = base.end;

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Okresy dla porównania"));
    periods = new TPRapListaPorownan(listBox->GetStaticBox(), TPRapListaPorownan::Kind::Periods,
                                     [this](const wxArrayString* current, wxArrayString& values)
                                     { return AskForPeriod(current, values); });
    listBox->Add(periods, 1, wxEXPAND);
    main->Add(listBox, 1, wxEXPAND | wxALL, 5);

    depth = AddDepthBox(this, main);

    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    group = new TPWybGrupy(groupBox->GetStaticBox());
    group->SetSelectionMode(TGroupSelectionMode::Any);
    groupBox->Add(group, 0, wxEXPAND | wxALL, 5);
    main->Add(groupBox, 0, wxEXPAND | wxALL, 5);

    onlyNew = new wxCheckBox(
        this, wxID_ANY,
        _(L"Uwzględniaj tylko osoby, które miały pierwszy kontakt ze szkołą w zadanym okresie"));
    main->Add(onlyNew, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Porównanie przyjęć do szkoły"));
    SetDefaultDates();
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapPorownajPrzyjecia::OnOk, this, wxID_OK);
}

void TFRapPorownajPrzyjecia::SetDefaultDates(const wxDateTime& today)
{
    // Calendar months: a day the month lacks becomes its last day.
    startDate->SetValue(today.GetDateOnly().Subtract(wxDateSpan::Months(3)));
    endDate->SetValue(today.GetDateOnly());
}

bool TFRapPorownajPrzyjecia::AskForPeriod(const wxArrayString* current, wxArrayString& values)
{
    TFDatyPicker picker(this);
    if (current)
    {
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
    for (const wxArrayString& row : periods->GetRows())
        command += FormatCommand("<POROWNAJ DATA_OD=\"%s\" DATA_DO=\"%s\"/>", row[0], row[1]);
    return command + "</RAPORT>";
}

void TFRapPorownajPrzyjecia::OnOk(wxCommandEvent&)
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
