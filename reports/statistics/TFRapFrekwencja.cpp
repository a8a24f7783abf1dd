/*
 * Asks for a school year and semester, an optional range of days and a list depth, then fetches
 * the attendance report of the group given to the constructor. The label beside the year, the
 * check and the command all read the year through TypedYear, so they agree on what counts as a
 * year. BuildCommand relies on CheckInputs having passed: a usable year, and either both dates or
 * neither. Ok runs the query in place and closes the dialog only when it succeeds.
 */
#include "reports/statistics/TFRapFrekwencja.h"
#include "controls/SessionDatePicker.h"

#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The year typed: four digits, else 0.
long TypedYear(const wxString& text)
{
    long year = 0;
    // "2024" gives 2024, while "202" fails on length and "20a4" on IsNumber, both giving 0. The
    // callers take 0 as "no year yet", so "0000" counts as missing too.
    return text.length() == 4 && text.IsNumber() && text.ToLong(&year) ? year : 0;
}
} // namespace SZK_LOCAL
} // namespace

TFRapFrekwencja::TFRapFrekwencja(wxWindow* parent, long groupId)
    : wxDialog(parent, wxID_ANY, wxEmptyString), groupId(groupId)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* periodBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Okres szkolny"));
    wxWindow* pb = periodBox->GetStaticBox();
    auto* periodGrid = new wxFlexGridSizer(2, 3, 5, 5);
    yearField = new wxMaskedTextCtrl(pb, wxID_ANY);
    nextYear = new wxStaticText(pb, wxID_ANY, "________");
    const wxString semesters[] = {_("jesienny"), _("wiosenny")};
    semester = new wxChoice(pb, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, semesters);
    semester->SetSelection(0);
    periodGrid->Add(new wxStaticText(pb, wxID_ANY, _("Rok szkolny")), 0, wxALIGN_CENTER_VERTICAL);
    periodGrid->Add(yearField, 0);
    periodGrid->Add(nextYear, 0, wxALIGN_CENTER_VERTICAL);
    periodGrid->Add(new wxStaticText(pb, wxID_ANY, _("Semestr")), 0, wxALIGN_CENTER_VERTICAL);
    periodGrid->Add(semester, 0);
    // Fills the third cell of the second row, as the semester has nothing to its right.
    periodGrid->Add(20, 20);
    periodBox->Add(periodGrid, 0, wxALL, 5);
    main->Add(periodBox, 0, wxEXPAND | wxALL, 5);

    auto* rangeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Zakres dat"));
    wxWindow* rb = rangeBox->GetStaticBox();
    auto* rangeGrid = new wxFlexGridSizer(2, 2, 5, 5);
    const long pickerStyle = wxDP_DROPDOWN | wxDP_ALLOWNONE | wxDP_SHOWCENTURY;
    // wxDP_ALLOWNONE lets a picker stay empty, which is what makes the range optional.
    startDate = new SessionDatePicker(rb, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                      pickerStyle, wxDefaultValidator, "datectrl");
    endDate = new SessionDatePicker(rb, wxID_ANY, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                                    pickerStyle, wxDefaultValidator, "datectrl");
    // Cleared explicitly, since a wxWidgets date picker created with an invalid date may start at
    // today, and the report would then be limited to a range nobody chose.
    startDate->SetValue(wxInvalidDateTime);
    endDate->SetValue(wxInvalidDateTime);
    rangeGrid->Add(new wxStaticText(rb, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL);
    rangeGrid->Add(startDate, 0);
    rangeGrid->Add(new wxStaticText(rb, wxID_ANY, _(L"Data końcowa")), 0, wxALIGN_CENTER_VERTICAL);
    rangeGrid->Add(endDate, 0);
    rangeBox->Add(rangeGrid, 0, wxALL, 5);
    main->Add(rangeBox, 0, wxEXPAND | wxALL, 5);

    auto* depthBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    depthBox->Add(new wxStaticText(depthBox->GetStaticBox(), wxID_ANY, _(L"Poziom rozwinięcia")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    depth = new wxSpinCtrl(depthBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                           wxDefaultSize, wxSP_ARROW_KEYS, 0, 10, 0);
    depthBox->Add(depth, 0, wxALL, 5);
    main->Add(depthBox, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetTitle(_("Raport frekwencji"));
    SetSizerAndFit(main);
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFRapFrekwencja::OnOk, this, wxID_OK);
    // Keeps the label beside the year in step with the typing; Skip lets the event go on to other
    // handlers of the field.
    yearField->Bind(wxEVT_TEXT,
                    [this](wxCommandEvent& event)
                    {
                        ShowNextYear();
                        event.Skip();
                    });
}

void TFRapFrekwencja::ShowNextYear()
{
    // An incomplete year brings the placeholder back, so a half-typed year never shows a following
    // one. With 2024 typed the label reads "/2025".
    const long year = SZK_LOCAL::TypedYear(yearField->GetEnteredText());
    nextYear->SetLabel(year != 0 ? wxString::Format("/%ld", year + 1) : wxString("____"));
}

void TFRapFrekwencja::SetYear(const wxString& text)
{
    yearField->SetValue(text);
    // Called directly, so the label is right whether or not setting the field sends a text event.
    ShowNextYear();
}

bool TFRapFrekwencja::PresetPeriod()
{
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId), true))
        return false;
    // Both start at 0, so an empty answer field leaves the matching control as it was.
    long year = 0, term = 0;
    query.GetField("ROK").ToLong(&year);
    query.GetField("SEMESTR").ToLong(&term);
    if (year != 0)
        SetYear(wxString::Format("%ld", year));
    // The list counts from 0 and the engine's semester from 1, so 2 selects the row at index 1.
    // Other values keep the current selection, which is the first row in a new dialog.
    if (term == 2)
        semester->SetSelection(1);
    return true;
}

bool TFRapFrekwencja::CheckInputs()
{
    wxString message;
    const bool hasStart = startDate->GetValue().IsValid();
    const bool hasEnd = endDate->GetValue().IsValid();
    // The year is checked before the dates, and its field gets the focus so that the user can type
    // at once after closing the message.
    if (SZK_LOCAL::TypedYear(yearField->GetEnteredText()) == 0)
    {
        yearField->SetFocus();
        message = _(L"Podaj rok szkolny (cztery cyfry)");
    }
    else if (hasStart && !hasEnd)
        message = _(L"Podaj datę końcową zakresu");
    else if (hasEnd && !hasStart)
        message = _(L"Podaj datę początkową zakresu");
    else if (hasStart && startDate->GetValue().IsLaterThan(endDate->GetValue()))
        message = _(L"Data końcowa nie może być wcześniejsza niż data początkowa");
    // The one-sided cases are caught first, so the comparison above only meets two valid dates.
    // Equal dates pass and make a range of one day.
    if (message.empty())
        return true;
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}

wxString TFRapFrekwencja::BuildCommand() const
{
    // The selection counts from 0, so the second row, "wiosenny", is passed on as semester 2, the
    // reverse of what PresetPeriod does.
    const long period =
        MakeSchoolPeriod(SZK_LOCAL::TypedYear(yearField->GetEnteredText()), semester->GetSelection() + 1);
    wxString command =
        FormatCommand("<FREKWENCJA TYP_AKCJI=\"RAPORT_GRUPY\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                      "POZIOM_ROZW=\"%d\"",
                      groupId, period, depth->GetValue());
    // Testing the start date is enough, because CheckInputs refuses a range with only one end.
    // With no dates both attributes are left out altogether.
    if (startDate->GetValue().IsValid())
        command += FormatCommand(" ZAKRES_DAT_OD=\"%s\" ZAKRES_DAT_DO=\"%s\"",
                                 FormatDate(startDate->GetValue()), FormatDate(endDate->GetValue()));
    return command + "/>";
}

void TFRapFrekwencja::OnOk(wxCommandEvent&)
{
    if (!CheckInputs())
        return;
    TEngineQuery query;
    // A failed query returns before EndModal, so the dialog stays open with everything the user
    // entered.
    if (!query.Execute(BuildCommand(), true))
        return;
    reportText = query.GetText();
    EndModal(wxID_OK);
}
} // namespace szk
