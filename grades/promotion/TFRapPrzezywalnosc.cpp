/*
 * Asks for a school year, a semester and a depth, and builds the engine command for the retention
 * report. LoadDefaultPeriod proposes a semester, the user may change it, and OnOk copies the
 * fields into period and depth once the year is valid. GetPeriod and GetDepth therefore give the
 * user's choice only after the dialog has ended with OK. RetentionReportCommand uses no dialog
 * state and takes the values as arguments.
 */
#include "grades/promotion/TFRapPrzezywalnosc.h"

#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/SchoolPeriod.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFRapPrzezywalnosc::TFRapPrzezywalnosc(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title.empty() ? _(L"Raport - przeżywalność") : title, pos, size, style)
{
    auto* periodBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    wxWindow* pb = periodBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 3, 5, 5);
    yearField = new wxMaskedTextCtrl(pb, YearFieldId, "yyyy");
    nextYear = new wxStaticText(pb, wxID_ANY, "________");
    // The order matters: OnOk adds 1 to the index to get the semester number, and
    // LoadDefaultPeriod selects by the same index.
    const wxString semesters[] = {_("jesienny"), _("wiosenny")};
    semester = new wxComboBox(pb, wxID_ANY, semesters[0], wxDefaultPosition, wxDefaultSize, 2, semesters,
                              wxCB_READONLY | wxCB_DROPDOWN);
    semester->SetSelection(0);
    grid->Add(new wxStaticText(pb, wxID_ANY, _("Rok szkolny")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(yearField, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(nextYear, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(pb, wxID_ANY, _("Semestr")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(semester, 0, wxALIGN_CENTER_VERTICAL);
    // An empty spacer for the sixth cell of the grid of 2 rows and 3 columns.
    grid->Add(20, 20);
    periodBox->Add(grid, 0, wxALL, 5);

    auto* depthBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* db = depthBox->GetStaticBox();
    depthField = new wxSpinCtrl(db, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 10, 1);
    depthBox->Add(new wxStaticText(db, wxID_ANY, _(L"Poziom rozwinięcia")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    depthBox->Add(depthField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    depthBox->Add(20, 20);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _("Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Anuluj")), 0, wxALL, 5);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(periodBox, 0, wxEXPAND | wxALL, 5);
    main->Add(depthBox, 0, wxEXPAND | wxALL, 5);
    main->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizerAndFit(main);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFRapPrzezywalnosc::OnOk, this, wxID_OK);
    Bind(wxEVT_INIT_DIALOG,
         [this](wxInitDialogEvent& event)
         {
             // Bound only when the dialog is initialised, so a year set before that does not reach
             // this handler. Skipping the event lets wxDialog do its own initialisation as well.
             yearField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowNextYear(true); });
             event.Skip();
         });
}

// Shows the second half of the school year: "2023" gives "/2024". With fourDigitsOnly a half-typed
// "202" gives the blank placeholder, where otherwise it would show "/203".
void TFRapPrzezywalnosc::ShowNextYear(bool fourDigitsOnly)
{
    const wxString entered = yearField->GetEnteredText();
    const long year = StrToLongOrZero(entered);
    if (year != 0 && (!fourDigitsOnly || entered.length() == 4))
        nextYear->SetLabel(wxString::Format("/%ld", year + 1));
    else
        nextYear->SetLabel("____");
}

// Updates the label itself, because the text handler is not yet bound when the year is set before
// the dialog is shown.
void TFRapPrzezywalnosc::SetYear(const wxString& text)
{
    yearField->SetValue(text);
    ShowNextYear(false);
}

// The group is stored before the query, so GetGroupId returns it even when false comes back.
bool TFRapPrzezywalnosc::LoadDefaultPeriod(long group)
{
    groupId = group;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<OKRES TYP_AKCJI=\"Z_DATY\" ID_KATEGORIA=\"%ld\"/>", groupId), true,
                       false))
        return false;
    const long year = query.GetFieldLongOrZero("ROK");
    // The semester before the current one.
    if (query.GetFieldLongOrZero("SEMESTR") == 2)
    {
        SetYear(wxString::Format("%ld", year));
        semester->SetSelection(0);
    }
    else
    {
        SetYear(wxString::Format("%ld", year - 1));
        semester->SetSelection(1);
    }
    return true;
}

// A rejected year leaves the dialog open, the focus in the year field, and period and depth
// unchanged.
void TFRapPrzezywalnosc::OnOk(wxCommandEvent&)
{
    const wxString entered = yearField->GetEnteredText();
    // A school year of four digits; fewer would name no year.
    if (entered.length() != 4 || StrToLongOrZero(entered) == 0)
    {
        yearField->SetFocus();
        wxMessageBox(entered.empty() ? _("Podaj rok szkolny") : _("Podaj rok szkolny (cztery cyfry)"),
                     _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    period = MakeSchoolPeriod(StrToLongOrZero(entered), semester->GetSelection() + 1);
    depth = depthField->GetValue();
    EndDialogWith(*this, wxID_OK);
}

// Only builds the text; running the command is up to the caller.
wxString RetentionReportCommand(long groupId, long periodId, int depthLevel)
{
    return FormatCommand("<PROMOCJA TYP_AKCJI=\"RAPORT_PRZEZYWALNOSC\" ID_KATEGORIA=\"%ld\" ID_OKRES=\"%ld\" "
                         "POZIOM_ROZW=\"%d\"/>",
                         groupId, periodId, depthLevel);
}
} // namespace szk
