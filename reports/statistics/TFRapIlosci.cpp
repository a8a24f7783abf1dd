/*
 * Asks for and runs the pupil count report in one of two variants, fixed by the kind given at
 * construction. Both variants share the type, status, group and recruitment inputs, while the
 * depth and the date of currency exist only for counts by groups. On "Ok" the statuses are checked
 * first, then BuildCommand turns the present state of the controls into one RAPORT element.
 * RunReportAndEnd gets that command together with reportText, the string GetReportText returns.
 */
#include "reports/statistics/TFRapIlosci.h"
#include "controls/SessionDatePicker.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/Dictionaries.h"
#include "core/LoadRecruitmentLists.h"
#include "core/TEngineQuery.h"
#include "lists/TPWybGrupy.h"
#include "reports/statistics/ReportBlocks.h"
#include "reports/statistics/TPRapStatusy.h"
#include "reports/statistics/TPRapTypy.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFRapIlosci::TFRapIlosci(wxWindow* parent, Kind kind) : wxDialog(parent, wxID_ANY, wxEmptyString), kind(kind)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    types = new TPRapTypy(this);
    statuses = new TPRapStatusy(this);
    main->Add(types, 0, wxEXPAND | wxALL, 5);
    main->Add(statuses, 1, wxEXPAND | wxALL, 5);
    // For ByBirthYear depth stays null, so GetDepth returns null too and a caller must know the
    // kind before using it.
    if (kind == Kind::ByGroups)
        depth = AddDepthBox(this, main);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* b = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    group = new TPWybGrupy(b);
    group->SetSelectionMode(TGroupSelectionMode::Any);
    grid->Add(group, 0, wxEXPAND);
    // Fills the second column beside the chooser. Without it the "Nabór" caption would take that
    // cell and each later caption would be parted from its control.
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(b, wxID_ANY, _(L"Nabór")), 0, wxALIGN_CENTER_VERTICAL);
    recruitment = new wxComboBox(b, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                 wxCB_DROPDOWN);
    // Kept as a member because RecruitmentId turns the combo's position back into an id through
    // this same array. The two must keep the same order.
    recruitmentChoices = AllRecruitmentChoices();
    FillComboFromChoices(recruitmentChoices, recruitment);
    grid->Add(recruitment, 0);
    if (kind == Kind::ByGroups)
    {
        grid->Add(new wxStaticText(b, wxID_ANY, _(L"Data aktualności")), 0, wxALIGN_CENTER_VERTICAL);
        currencyDate =
            new SessionDatePicker(b, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                  wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
        grid->Add(currencyDate, 0);
    }
    box->Add(grid, 0, wxALL, 5);
    main->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(kind == Kind::ByGroups ? _(L"Ilości uczniów - raport") : _(L"Ilości uczniów wg daty urodzenia"));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapIlosci::OnOk, this, wxID_OK);
}

long TFRapIlosci::RecruitmentId() const
{
    return ChoiceIdAt(recruitmentChoices, recruitment->GetSelection());
}

wxString TFRapIlosci::BuildCommand() const
{
    // The conditional evaluates just the branch it chooses. That matters here, because depth and
    // currencyDate are null in the birth year variant.
    wxString command =
        kind == Kind::ByGroups
            ? FormatCommand(
                  "<RAPORT TYP=\"ILOSCI_UCZNIOW\" POZIOM=\"%ld\" NABOR=\"%ld\" ID_KATEGORIA=\"%ld\" "
                  "DATA_AKT=\"%s\">",
                  static_cast<long>(depth->GetValue()), RecruitmentId(), group->GetGroupId(),
                  FormatDate(currencyDate->GetValue()))
            : FormatCommand("<RAPORT TYP=\"ILOSCI_UCZNIOW_ROK_UR\" NABOR=\"%ld\" ID_KATEGORIA=\"%ld\" >",
                            RecruitmentId(), group->GetGroupId());
    // The status and type blocks are children of RAPORT, so both opening tags above end in ">" and
    // the element is closed here.
    return command + statuses->GetStatusesXml() + types->GetTypesXml() + "</RAPORT>";
}

void TFRapIlosci::OnOk(wxCommandEvent&)
{
    if (!statuses->CheckStatuses())
        return;
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
