/*
 * Runs the pupil register book report for one school unit between two dates. Choosing a unit fires
 * an event that leads to OnUnitChosen, which shows the path of the unit's branch and may replace
 * the preset dates with those linked to the unit. The operator can still change the dates
 * afterwards, so "Ok" checks unit, branch and span again before BuildCommand reads them from the
 * controls.
 */
#include "reports/statistics/TFRapKsiegaUczniow.h"
#include "controls/SessionDatePicker.h"

#include "controls/WindowHelpers.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "forms/TPJednostkaWybor.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr wxWindowID kUnitId = 20001;
// The link of a unit's dates (POLACZENIE TYP 6) that spans its register book.
constexpr long kUnitDatesLink = 6;
// The ID_ELEMENT2 value a link must have to set the dates; links with other values are passed
// over.
constexpr long kBookSpan = 2;
} // namespace SZK_LOCAL
} // namespace

TFRapKsiegaUczniow::TFRapKsiegaUczniow(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxEmptyString)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* unitBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    unit = new TPJednostkaWybor(unitBox->GetStaticBox(), SZK_LOCAL::kUnitId);
    unit->SetCaption(_("Jednostka"));
    unit->SetMinSize(wxSize(600, -1));
    unitBox->Add(unit, 0, wxEXPAND | wxALL, 2);
    main->Add(unitBox, 0, wxEXPAND | wxALL, 5);
    auto* groupBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Grupa"));
    path = new wxTextCtrl(groupBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY);
    groupBox->Add(path, 0, wxEXPAND | wxALL, 2);
    main->Add(groupBox, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // Until a unit's dates preset them: the school year now running.
    const wxDateTime today = wxDateTime::Today();
    // A school year starts on 1 September, so the months before it belong to the year begun in the
    // previous calendar year. In March 2025 the start is 1 September 2024, and in October 2025 it
    // is 1 September 2025.
    const int startYear = today.GetMonth() >= wxDateTime::Sep ? today.GetYear() : today.GetYear() - 1;
    startDate = new SessionDatePicker(this, wxID_ANY, wxDateTime(1, wxDateTime::Sep, startYear),
                                      wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                      wxDefaultValidator, "datectrl");
    endDate = new SessionDatePicker(this, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                    wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Data rozpoczęcia")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(startDate, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Data zakończenia")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(endDate, 0);
    main->Add(grid, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_(L"Księga uczniów"));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapKsiegaUczniow::OnOk, this, wxID_OK);
    // The handler is tied to the id given to the unit chooser, so an enter event from another
    // control doesn't reload the dates.
    Bind(
        wxEVT_COMMAND_ENTER, [this](wxCommandEvent&) { OnUnitChosen(); }, SZK_LOCAL::kUnitId);
}

void TFRapKsiegaUczniow::OnUnitChosen()
{
    // Two different ids come from the chooser: GetGroupId gives the branch of the tree, used for
    // the path, and GetValue the unit itself, used for its links.
    const long branch = unit->GetGroupId();
    // Without a branch there is no path to show. The dates stay as they are, and CheckInputs later
    // refuses a unit in this state.
    if (branch == 0)
    {
        path->Clear();
        return;
    }
    TEngineQuery group;
    if (group.Execute(FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", branch), true))
        path->SetValue(group.GetField("SCIEZKA"));
    TEngineQuery links;
    // When the links can't be read, the dates already in the pickers remain.
    if (!links.Execute(
            FormatCommand("<POLACZENIE TYP_AKCJI=\"LISTA\" TYP=\"%ld\" ID_ELEMENT1=\"%ld\" STATUS=\"1\"/>",
                          SZK_LOCAL::kUnitDatesLink, unit->GetValue()),
            true))
        return;
    TEngineRecordset rows;
    rows.AttachQuery(links);
    // The loop doesn't stop at the first match, so if several links qualify, the last valid date
    // for each end wins.
    for (rows.First(); !rows.Eof(); rows.Next())
    {
        long kind = 0;
        if (!rows.GetField("ID_ELEMENT2").ToLong(&kind) || kind != SZK_LOCAL::kBookSpan)
            continue;
        const wxDateTime from = ParseDate(rows.GetField("CZAS1"));
        const wxDateTime to = ParseDate(rows.GetField("CZAS2"));
        // Each end is set on its own. A link with a start but no readable end moves the start date
        // and leaves the end date alone.
        if (from.IsValid())
            startDate->SetValue(from);
        if (to.IsValid())
            endDate->SetValue(to);
    }
}

// Reports the first problem found and returns false. The order matters: a missing unit is named
// before its missing branch, since with no unit chosen a message about the branch would mislead.
// The dates are compared last, and equal ones pass, so a span of a single day is allowed.
bool TFRapKsiegaUczniow::CheckInputs()
{
    wxString message;
    if (unit->GetValue() == 0)
        message = _(L"Jednostka nie została wybrana");
    else if (unit->GetGroupId() == 0)
        message = _(L"Jednostka nie posiada przypisanej gałęzi drzewa kierunków i grup");
    else if (startDate->GetValue().IsLaterThan(endDate->GetValue()))
        message = _(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa");
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TFRapKsiegaUczniow::BuildCommand() const
{
    // Both ids are sent, the branch as ID_KATEGORIA and the unit as ID_JEDNOSTKA. CheckInputs has
    // made sure on the "Ok" path that neither is 0.
    return FormatCommand("<PELNE_DANE TYP_AKCJI=\"KSIEGA_UCZNIOW\" ID_KATEGORIA=\"%ld\" ID_JEDNOSTKA=\"%ld\" "
                         "DATA_STARTU=\"%s\" DATA_KONCA=\"%s\" BEZ_ANALIZY_BLEDOW=\"0\"/>",
                         unit->GetGroupId(), unit->GetValue(), FormatDate(startDate->GetValue()),
                         FormatDate(endDate->GetValue()));
}

void TFRapKsiegaUczniow::OnOk(wxCommandEvent&)
{
    if (!CheckInputs())
        return;
    RunReportAndEnd(*this, BuildCommand(), reportText);
}
} // namespace szk
