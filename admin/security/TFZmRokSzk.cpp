/*
 * Changes the school year for the session, for the operator or for the whole system, or removes
 * the operator's own setting. The window shows the years now in force, Validate turns the chosen
 * operation into changeKind, and OnOk sends it with the year to the engine. RunSchoolYearChange
 * then takes the resulting year from the closed dialog, whose controls still hold the entry, and
 * puts it into the global SchoolYear, the status bar and a closing message. With semester
 * settlements on, a year is stored with its semester, as in 2024_2.
 */
#include "admin/security/TFZmRokSzk.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include <algorithm>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace szk
{
namespace
{
constexpr int YearFieldId = 1;
// Stays in a label for which no year is set.
const wxString Placeholder = wxT("_______________________");

wxString SystemSchoolYear()
{
    return ReadParameterText("GLOBAL", "Rok_szkolny");
}

void ShowYearError(wxWindow* parent, const wxString& text)
{
    wxMessageBox(text, _(L"Błąd"), wxOK | wxICON_WARNING, parent);
}
} // namespace

TFZmRokSzk::TFZmRokSzk(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Zmiana roku szkolnego"));
    wxFont bold = GetFont();
    bold.SetPointSize(8);
    bold.SetWeight(wxFONTWEIGHT_BOLD);

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Bieżący rok szkolny")), 0, wxALL, 5);
    systemYear = new wxStaticText(this, wxID_ANY, Placeholder);
    systemYear->SetFont(bold);
    grid->Add(systemYear, 0, wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Indywidualne ustawienie dla operatora")), 0, wxALL, 5);
    ownYear = new wxStaticText(this, wxID_ANY, Placeholder);
    ownYear->SetFont(bold);
    grid->Add(ownYear, 0, wxALL, 5);
    top->Add(grid, 0, wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* yearRow = new wxBoxSizer(wxHORIZONTAL);
    yearRow->Add(new wxStaticText(this, wxID_ANY, _(L"     Nowy rok")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                 5);
    yearField = new wxMaskedTextCtrl(this, YearFieldId, wxT("yyyy"));
    yearRow->Add(yearField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    followingYear = new wxStaticText(this, wxID_ANY, wxT("________"));
    yearRow->Add(followingYear, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(yearRow, 0, wxALL, 5);

    // The label and the list share a panel so that LoadCurrent can hide both at once when years
    // carry no semester.
    semesterPanel = new wxPanel(this, wxID_ANY);
    auto* semesterRow = new wxBoxSizer(wxHORIZONTAL);
    semesterRow->Add(new wxStaticText(semesterPanel, wxID_ANY, _(L"Semestr")), 0,
                     wxALL | wxALIGN_CENTER_VERTICAL, 5);
    const wxString semesters[] = {_(L"Semestr 1"), _(L"Semestr 2")};
    semesterList = new wxComboBox(semesterPanel, wxID_ANY, semesters[0], wxDefaultPosition, wxDefaultSize, 2,
                                  semesters, wxCB_READONLY | wxCB_DROPDOWN);
    semesterList->SetSelection(0);
    semesterRow->Add(semesterList, 0, wxALL, 5);
    semesterPanel->SetSizer(semesterRow);
    top->Add(semesterPanel, 0, wxLEFT, 25);

    auto* operationRow = new wxBoxSizer(wxHORIZONTAL);
    operationRow->Add(new wxStaticText(this, wxID_ANY, _(L"Typ operacji")), 0,
                      wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The order is part of the command: Validate takes the selected index plus 1 as the change
    // kind, so the first entry is sent as TYP_ZMIANY 1 and the last as 4. A new entry in the
    // middle would shift the meaning of those after it.
    const wxString operations[] = {
        _(L"Zmiana roku dla bieżącej sesji programu"), _(L"Zmiana roku dla bieżącego operatora"),
        _(L"Usunięcie indywidualnego ustawienia dla operatora"), _(L"Zmiana roku na stałe")};
    operationList = new wxComboBox(this, wxID_ANY, operations[0], wxDefaultPosition, wxDefaultSize, 4,
                                   operations, wxCB_READONLY | wxCB_DROPDOWN);
    // As wide as its longest choice, at least 300 pixels.
    operationList->SetMinSize(wxSize(std::max(300, operationList->GetBestSize().x), -1));
    operationList->SetSelection(0);
    operationRow->Add(operationList, 0, wxALL, 5);
    top->Add(operationRow, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(top);

    // The current values come before Layout and Fit because they change the label widths and may
    // hide the semester panel.
    LoadCurrent();
    Layout();
    Fit();
    Centre(wxBOTH);
    Bind(wxEVT_BUTTON, &TFZmRokSzk::OnOk, this, wxID_OK);
    // Connected once built, so filling the window does not run it.
    Bind(wxEVT_TEXT, &TFZmRokSzk::OnYearChanged, this, YearFieldId);
}

void TFZmRokSzk::LoadCurrent()
{
    const wxString system = SystemSchoolYear();
    // Without an own setting the label keeps its placeholder, which shows the operator that the
    // system's year applies.
    if (ReadBoolField(OperatorOptions, "Rok_szkolny"))
        ownYear->SetLabel(FormatSchoolYear(OperatorOptions.GetField("Rok_szkolny")));
    if (SemesterSettlements != 0)
    {
        long semester = 0;
        // The stored semester counts from 1 and the list from 0: 2024_2 gives the suffix 2 and
        // selects index 1. A year without a suffix, with an unreadable one or with a number above
        // 2 selects the first semester.
        const wxString suffix = system.AfterFirst('_');
        if (!suffix.empty() && !suffix.ToLong(&semester))
            semester = 0;
        if (semester > 0)
            --semester;
        semesterList->SetSelection(semester == 1 ? 1 : 0);
        semesterPanel->Show();
    }
    else
    {
        semesterPanel->Hide();
    }
    systemYear->SetLabel(system.empty() ? Placeholder : FormatSchoolYear(system));
}

void TFZmRokSzk::OnYearChanged(wxCommandEvent&)
{
    const wxString entered = yearField->GetEnteredText();
    long year = 0;
    // A school year spans two calendar years, so 2024 shows "/2025" beside the field. Until four
    // digits are there, or for 0000, the label goes back to blanks.
    if (entered.length() == 4 && entered.ToLong(&year) && year != 0)
        followingYear->SetLabel(wxString::Format("/%ld", year + 1));
    else
        followingYear->SetLabel(wxT("____"));
}

// With semester settlements 2024 and the second list entry give 2024_2, the same form LoadCurrent
// takes apart; without them the year goes out alone.
wxString TFZmRokSzk::GetYearText() const
{
    const wxString year = yearField->GetEnteredText();
    if (SemesterSettlements == 0)
        return year;
    return wxString::Format("%s_%d", year, semesterList->GetSelection() + 1);
}

bool TFZmRokSzk::Validate()
{
    // Set before the checks because they depend on it, and kept afterwards for OnOk, GetResultYear
    // and the closing message.
    changeKind = operationList->GetSelection() + 1;
    // Removing the operator's setting needs no year, so an empty field is accepted for that
    // operation only.
    if (changeKind != RemoveOperatorYear && yearField->GetEnteredText().empty())
    {
        ShowYearError(this, _(L"Należy podać nowy rok szkolny"));
        return false;
    }
    // The permanent change affects everyone, so it is refused here before any command is sent.
    if (changeKind == ForSystem && !SessionOperator.IsAdministrator())
    {
        ShowYearError(this, _(L"Tylko administrator może zmienić rok szkolny na stałe"));
        return false;
    }
    // There has to be an own setting to remove; the loaded operator options tell whether there is
    // one.
    if (changeKind == RemoveOperatorYear && !ReadBoolField(OperatorOptions, "Rok_szkolny"))
    {
        ShowYearError(this, _(L"Bieżący operator nie posiada indywidualnie ustawionego roku szkolnego"));
        return false;
    }
    return true;
}

void TFZmRokSzk::OnOk(wxCommandEvent&)
{
    if (!Validate())
        return;
    const wxString year = changeKind == RemoveOperatorYear ? wxString() : GetYearText();
    TEngineQuery query;
    // A refused write leaves the dialog open and the session's year unchanged.
    if (!query.ExecuteWrite(FormatCommand("<ZMIANA_ROKU ROK=\"%s\" TYP_ZMIANY=\"%d\" />", year, changeKind)))
        return;
    // These two kinds change the operator's stored options, so the copy in memory is read again.
    // Otherwise the next opening of this window would show and check the old setting.
    if (changeKind == ForOperator || changeKind == RemoveOperatorYear)
        LoadOperatorOptions(OperatorOptions, SessionOperator.id);
    EndDialogWith(*this, wxID_OK);
}

wxString TFZmRokSzk::GetResultYear() const
{
    // Once the own setting is gone the system's year applies again, so it is read from the
    // parameters; the other kinds result in the year just entered.
    return changeKind == RemoveOperatorYear ? SystemSchoolYear() : GetYearText();
}

void RunSchoolYearChange(wxWindow* mainWindow)
{
    TFZmRokSzk dialog(mainWindow, wxID_ANY);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Every kind of change also takes effect in the running session, not only the one meant for
    // the session alone.
    SchoolYear = dialog.GetResultYear();
    auto* frame = wxDynamicCast(mainWindow, wxFrame);
    // Field 3 is the fourth one, so the bar needs more than three fields. A main window that is no
    // frame, or has no status bar, is passed over and still gets the message.
    if (frame && frame->GetStatusBar() && frame->GetStatusBar()->GetFieldsCount() > 3)
        frame->SetStatusText(_(L"Rok szkolny: ") + FormatSchoolYear(SchoolYear), 3);
    const wxString year = FormatSchoolYear(SchoolYear);
    wxString done;
    switch (dialog.GetChangeKind())
    {
    case TFZmRokSzk::ForOperator:
        done = wxString::Format(_(L"Rok szkolny %s został ustawiony dla bieżącego operatora"), year);
        break;
    case TFZmRokSzk::RemoveOperatorYear:
        done = wxString::Format(
            _(L"Indywidualny rok szkolny operatora został usunięty; obowiązuje rok szkolny %s"), year);
        break;
    case TFZmRokSzk::ForSystem:
        done = wxString::Format(_(L"Rok szkolny %s został ustawiony na stałe dla całego systemu"), year);
        break;
    // What remains is the change for the current session.
    default:
        done = wxString::Format(_(L"Rok szkolny %s obowiązuje do końca bieżącej sesji"), year);
    }
    wxMessageBox(done, _("Informacja"), wxOK | wxICON_INFORMATION, mainWindow);
}
} // namespace szk
