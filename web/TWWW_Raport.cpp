/*
 * Runs one handling report from its parameters to the finished page. Open builds the dialog, calls
 * SetKind before showing it and, after Ok, hands the stored text to the main window. SetKind
 * decides which panels appear; the same kind later steers Validate and BuildCommand, and CommandOf
 * turns it into the words of the engine's command. The dialog ends with Ok once the query has
 * succeeded, so a refused input or a failed query leaves it open with its values.
 */
#include "web/TWWW_Raport.h"

#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/MainWindowHost.h"
#include "core/TEngineQuery.h"
#include "lists/TPWyborOperatora.h"
#include "web/WebOperatorCities.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Ties a report kind to its command: family becomes the element's name and action its TYP_AKCJI.
// Both are inserted as XmlFragment, so they must be valid XML text as they stand.
struct ReportCommand
{
    WebReportKind kind;
    const char* family;
    const char* action;
    // Source text for wxGetTranslation, looked up when SetKind sets the title.
    const wchar_t* title;
};

// Rows are matched by kind, not by position; only the first place matters, as CommandOf falls back
// to it.
const ReportCommand kReports[] = {
    {WebReportKind::EnrolmentOperator, "ZAPIS", "RAPORT_OPERATOR", L"Zapisy WWW - raport"},
    {WebReportKind::EnrolmentActivity, "ZAPIS", "RAPORT_AKTYWNOSC", L"Zapisy WWW - raport"},
    {WebReportKind::EnrolmentEffectiveness, "ZAPIS", "RAPORT_EFEKTYWNOSC", L"Zapisy WWW - raport"},
    {WebReportKind::LeaverOperator, "ODCHODZACY", "RAPORT_OPERATOR",
     L"Obsługa odchodzących słuchaczy - raport dla operatora"},
    {WebReportKind::LeaverActivity, "ODCHODZACY", "RAPORT_AKTYWNOSC",
     L"Obsługa odchodzących słuchaczy - raport aktywności"},
    {WebReportKind::ContactOperator, "KONTAKT", "RAPORT_OPERATOR",
     L"Obsługa kontaktów WWW - raport dla operatora"},
    {WebReportKind::ContactActivity, "KONTAKT", "RAPORT_AKTYWNOSC",
     L"Obsługa kontaktów WWW - raport aktywności"},
};

// Searches the table row by row. A kind with no row gets the enrolment operator's report, so a new
// WebReportKind needs a row of its own.
const ReportCommand& CommandOf(WebReportKind kind)
{
    for (const ReportCommand& r : kReports)
    {
        if (r.kind == kind)
            return r;
    }
    return kReports[0];
}
} // namespace SZK_LOCAL
} // namespace

// Creates the controls of all kinds at once and leaves the city and operator panels hidden until
// SetKind shows the one needed. The title and size passed in are replaced at the end.
TWWW_Raport::TWWW_Raport(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    cityPanel = new wxPanel(this, wxID_ANY);
    operatorPanel = new wxPanel(this, wxID_ANY);
    auto* cityBox = new wxStaticBoxSizer(wxHORIZONTAL, cityPanel, wxEmptyString);
    auto* dateBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Zakres dat dla operacji"));
    auto* fromLabel = new wxStaticText(dateBox->GetStaticBox(), wxID_ANY, _(L"Data początkowa"));
    // Starts one month back, e.g. 15 March gives 15 February. The time of day that Now brings does
    // not matter, since Validate compares days only.
    fromPicker = new SessionDatePicker(
        dateBox->GetStaticBox(), wxID_ANY, wxDateTime::Now() - wxDateSpan::Month(), wxDefaultPosition,
        wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    auto* toLabel = new wxStaticText(dateBox->GetStaticBox(), wxID_ANY, _(L"Data końcowa"));
    toPicker = new SessionDatePicker(dateBox->GetStaticBox(), wxID_ANY, wxDateTime::Today(),
                                     wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                     wxDefaultValidator, "datectrl");
    operatorChooser = new TPWyborOperatora(operatorPanel);
    auto* cityLabel = new wxStaticText(cityBox->GetStaticBox(), wxID_ANY, _(L"Miasto"));
    // The blank entry at index 0 stands for no city chosen; GetCityFilter relies on it staying
    // first.
    const wxString empty[] = {wxString()};
    cityList = new wxComboBox(cityBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, 1, empty, wxCB_DROPDOWN | wxCB_READONLY);
    cityList->SetMinSize(wxSize(300, -1));
    auto* ok = new wxButton(this, wxID_OK, _(L"Ok"));
    auto* cancel = new wxButton(this, wxID_CANCEL, _(L"Anuluj"));

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(fromLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(fromPicker, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(toLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(toPicker, 0, wxALIGN_CENTER_VERTICAL);
    dateBox->Add(grid, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 70);
    auto* operatorSizer = new wxBoxSizer(wxVERTICAL);
    operatorSizer->Add(operatorChooser, 1, wxEXPAND);
    operatorPanel->SetSizer(operatorSizer);
    cityBox->Add(cityLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    cityBox->Add(cityList, 1, wxALIGN_CENTER_VERTICAL);
    cityPanel->SetSizer(cityBox);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(dateBox, 0, wxEXPAND);
    top->Add(operatorPanel, 1, wxEXPAND);
    top->Add(cityPanel, 0, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(top);
    // Holds for the three enrolment kinds; SetKind replaces it for the others.
    SetTitle(_(L"Zapisy WWW - raport"));
    SetSize(wxSize(500, 488));
    // Hidden panels take no room in the sizer, so the dialog has no gaps where they would be.
    cityPanel->Hide();
    operatorPanel->Hide();
    Layout();
    // Takes the place of wxDialog's own Ok handling, which would close the dialog as soon as
    // Validate passed, before the query ran.
    Bind(wxEVT_BUTTON, &TWWW_Raport::OnOk, this, wxID_OK);
}

// The one test behind showing the operator panel, requiring an operator and sending ID_OPERATOR,
// so the three stay in step.
bool TWWW_Raport::NeedsOperator() const
{
    return kind == WebReportKind::EnrolmentOperator || kind == WebReportKind::LeaverOperator ||
           kind == WebReportKind::ContactOperator;
}

bool TWWW_Raport::ShowsOperator() const
{
    // Reads the panel's own flag, so the answer is right even before the dialog is on screen.
    return operatorPanel->IsShown();
}

bool TWWW_Raport::ShowsCity() const
{
    return cityPanel->IsShown();
}

// Expects a newly built dialog: panels are shown but never hidden again, and cities are appended
// to what the combo already holds.
bool TWWW_Raport::SetKind(WebReportKind reportKind, long operatorId)
{
    kind = reportKind;
    if (NeedsOperator())
        operatorPanel->Show();
    // Relies on the enum's order: kinds 4 to 7 take their title from the table, while 1 to 3 keep
    // the constructor's.
    if (static_cast<int>(kind) >= static_cast<int>(WebReportKind::LeaverOperator))
        SetTitle(wxGetTranslation(SZK_LOCAL::CommandOf(kind).title));
    if (kind == WebReportKind::EnrolmentEffectiveness)
    {
        // Read into a local first, so a failed read leaves cities and ownCities unchanged and the
        // city panel hidden.
        WebOperatorCities loaded;
        if (!LoadWebOperatorCities(operatorId, loaded))
            return false;
        cities = loaded.names;
        ownCities = loaded.own;
        for (const wxString& city : cities)
            cityList->Append(city);
        cityPanel->Show();
    }
    // The size is worked out after the panels are shown, so that the minimum size includes them;
    // centring comes last because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Centre();
    return true;
}

wxString TWWW_Raport::GetCityFilter() const
{
    // Both 0, the blank entry, and wxNOT_FOUND (-1) count as no choice.
    const int chosen = cityList->GetSelection();
    if (chosen > 0)
        return cityList->GetString(chosen);
    // Own cities are joined with commas, two of them giving "A,B"; the '\0' turns off wxJoin's
    // escaping, so names go in unchanged.
    return ownCities ? wxJoin(cities, ',', '\0') : wxString();
}

// Makes one of three shapes: dates with an operator, dates with a city list, or dates alone.
// ContactActivity, for example, gives a KONTAKT element with RAPORT_AKTYWNOSC and the two dates.
wxString TWWW_Raport::BuildCommand() const
{
    const SZK_LOCAL::ReportCommand& report = SZK_LOCAL::CommandOf(kind);
    const wxString from = FormatDate(fromPicker->GetValue());
    const wxString to = FormatDate(toPicker->GetValue());
    if (NeedsOperator())
        return FormatCommand("<%s TYP_AKCJI=\"%s\" ID_OPERATOR=\"%ld\" DATA_OD=\"%s\" DATA_DO=\"%s\" />",
                             XmlFragment{report.family}, XmlFragment{report.action},
                             operatorChooser->GetOperatorId(), from, to);
    if (kind == WebReportKind::EnrolmentEffectiveness)
        return FormatCommand("<%s TYP_AKCJI=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\" LISTA_MIAST=\"%s\"/>",
                             XmlFragment{report.family}, XmlFragment{report.action}, from, to,
                             GetCityFilter());
    return FormatCommand("<%s TYP_AKCJI=\"%s\" DATA_OD=\"%s\" DATA_DO=\"%s\" />", XmlFragment{report.family},
                         XmlFragment{report.action}, from, to);
}

bool TWWW_Raport::Validate()
{
    // Times are cut off, so a range of a single day passes even when the first value carries a
    // later hour.
    if (fromPicker->GetValue().GetDateOnly() > toPicker->GetValue().GetDateOnly())
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    // An id of 0 means that no operator has been chosen.
    if (NeedsOperator() && operatorChooser->GetOperatorId() == 0)
    {
        wxMessageBox(_(L"Określ operatora, którego dotyczy raport"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION,
                     this);
        return false;
    }
    return true;
}

void TWWW_Raport::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    TEngineQuery query;
    if (!query.Execute(BuildCommand(), true, true))
        return;
    // Kept in a member because the query ends with this handler, while Open reads the text after
    // the dialog has closed.
    result = query.GetText();
    // EndModal is valid only inside ShowModal; otherwise just the return code is set.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

void TWWW_Raport::Open(MainWindowHost& host, WebReportKind kind, long operatorId)
{
    // Lives on the stack, so the reference from GetResult must be used before this method returns.
    TWWW_Raport dialog(host.GetHostWindow());
    dialog.SetKind(kind, operatorId);
    if (dialog.ShowModal() == wxID_OK)
        host.ShowHtml(dialog.GetResult());
}
} // namespace szk
