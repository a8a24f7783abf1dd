/*
 * Gathers a date range, a set of history descriptions and a place, turns them into one XML command
 * for the engine and keeps the page that comes back. The opener sets the place and the operator
 * through the setters, and OnOk then drives RunReport, which checks the dates, builds the command
 * from the controls and stores the reply in html. The dialog ends with wxID_OK only after a
 * successful run, so GetHtml is meant to be read after that result. BuildCommand reads elementId
 * and enteredBy as they stand, with 0 sent on as it is.
 */
#include "school/TFZakwRapHistZmian.h"
#include "controls/SessionDatePicker.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/TEngineQuery.h"
#include "lists/TWyborZakwStruktura.h"
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace szk
{
namespace
{
// The descriptions of the history entries the report can be narrowed to.
const wchar_t* const kTFZakwRapHistZmianOperations[] = {
    L"Przyjęcie - status początkowy: AKTYWNY",
    L"Zmiana statusu: AKTYWNY",
    L"Zmiana statusu: SKREŚLONY",
    L"Zmiana statusu: KANDYDAT",
    L"Zmiana statusu: KANDYDAT ZREZYGNOWAŁ",
};
// Residents.
constexpr int kTFZakwRapHistZmianResidentKind = 16;
} // namespace

// wxID_OK has its own handler because wxDialog's default one would close the window before the
// report had run. wxID_CANCEL has no entry here and is left to that default handling.
wxBEGIN_EVENT_TABLE(TFZakwRapHistZmian, wxDialog)
    EVT_BUTTON(TFZakwRapHistZmian::ID_CHECK_ALL, TFZakwRapHistZmian::CheckAll)
    EVT_BUTTON(TFZakwRapHistZmian::ID_UNCHECK_ALL, TFZakwRapHistZmian::UncheckAll)
    EVT_BUTTON(TFZakwRapHistZmian::ID_PLACE, TFZakwRapHistZmian::OnChoosePlace)
    EVT_BUTTON(wxID_OK, TFZakwRapHistZmian::OnOk)
wxEND_EVENT_TABLE()

TFZakwRapHistZmian::TFZakwRapHistZmian(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Both pickers start on the same day, so pressing "Ok" without touching them asks for today's
    // entries through the single-day form of BuildCommand.
    const wxDateTime today = wxDateTime::Today();
    startPicker = new SessionDatePicker(this, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    endPicker = new SessionDatePicker(this, wxID_ANY, today, wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY);
    // The text shown in the list is also the value BuildDescriptionFilter sends, so rewording an
    // entry changes the command and not just the screen.
    operationList = new wxCheckListBox(this, wxID_ANY);
    for (const wchar_t* text : kTFZakwRapHistZmianOperations)
        operationList->Append(_(text));
    checkAllButton = new wxButton(this, ID_CHECK_ALL, _("Zaznacz wszystkie"));
    uncheckAllButton = new wxButton(this, ID_UNCHECK_ALL, _("Odznacz wszystkie"));
    placeButton = new wxButton(this, ID_PLACE, _("Miejsce"));
    placeText =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    okButton = new wxButton(this, wxID_OK, _("Ok"));
    cancelButton = new wxButton(this, wxID_CANCEL, _("Anuluj"));

    SetTitle(_("Historia zmian"));
    operationList->SetMinSize(wxSize(400, 200));
    placeText->SetMinSize(wxSize(400, -1));
    // Display only: SetPlace writes the path here, while the report goes by elementId and never
    // reads this text.
    placeText->Disable();

    // Needs every control to exist already, and the minimum sizes set above to be in place,
    // because fitting the window measures them.
    DoLayout();
    Centre();
}

void TFZakwRapHistZmian::DoLayout()
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* datesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Zakres dat"));
    auto* dates = new wxFlexGridSizer(2, 2, 2, 4);
    dates->AddGrowableCol(1);
    dates->Add(new wxStaticText(this, wxID_ANY, _(L"Data początkowa")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(startPicker);
    dates->Add(new wxStaticText(this, wxID_ANY, _(L"Data końcowa")), 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(endPicker);
    datesBox->Add(dates, 0, wxEXPAND | wxALL, 2);
    column->Add(datesBox, 0, wxEXPAND | wxALL, 4);

    auto* operationsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Rodzaj operacji"));
    operationsBox->Add(new wxStaticText(this, wxID_ANY,
                                        _(L"Brak zaznaczenia oznacza wszystkie typy operacji, również nie "
                                          L"wymienione na liście.")),
                       0, wxALL, 2);
    auto* tickRow = new wxBoxSizer(wxHORIZONTAL);
    tickRow->Add(checkAllButton, 0, wxALL, 2);
    tickRow->Add(uncheckAllButton, 0, wxALL, 2);
    operationsBox->Add(tickRow, 0);
    // The list is the part that takes any spare height; proportion 1 here and on its box below
    // passes the height down.
    operationsBox->Add(operationList, 1, wxEXPAND | wxALL, 2);
    column->Add(operationsBox, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);

    auto* placeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    placeBox->Add(placeButton, 0, wxALL, 2);
    placeBox->Add(placeText, 1, wxEXPAND | wxALL, 2);
    column->Add(placeBox, 0, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(okButton, 0, wxALL, 4);
    buttons->Add(cancelButton, 0, wxALL, 4);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 2);

    SetSizerAndFit(column);
}

// The id is stored before the path is looked up, so a failed lookup still leaves the report
// narrowed to the new element and only the shown path stays as it was. An id of 0 clears the
// element and touches neither the path nor the button. Nothing in this class enables the button
// again once keepPlaceButton was false.
void TFZakwRapHistZmian::SetPlace(long id, bool keepPlaceButton)
{
    elementId = id;
    if (id == 0)
        return;
    TEngineQuery query;
    if (query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false))
        placeText->SetValue(query.GetField("SCIEZKA"));
    if (!keepPlaceButton)
        placeButton->Disable();
}

// Compares days without the time, so a start at 14:00 and an end at 09:00 on the same day pass.
// Equal dates are allowed and select the single-day command.
bool TFZakwRapHistZmian::ValidateDates()
{
    if (startPicker->GetValue().GetDateOnly().IsLaterThan(endPicker->GetValue().GetDateOnly()))
    {
        wxMessageBox(_(L"Data końcowa musi być późniejsza lub taka sama jak data początkowa"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}

// With two entries ticked the OPISY element holds two OPIS children; with none ticked it is still
// sent, but empty. Ticking all five entries is therefore not the same as ticking none: the first
// limits the report to those five descriptions, the second also takes in kinds the list does not
// name.
wxString TFZakwRapHistZmian::BuildDescriptionFilter() const
{
    wxString filter = "<OPISY>";
    for (unsigned i = 0; i < operationList->GetCount(); ++i)
        if (operationList->IsChecked(i))
            filter += FormatCommand("<OPIS WARTOSC=\"%s\" />", operationList->GetString(i));
    return filter + "</OPISY>";
}

wxString TFZakwRapHistZmian::BuildKindFilter() const
{
    return "<TYPY>" + FormatCommand("<TYP ID=\"%d\"/>", kTFZakwRapHistZmianResidentKind) + "</TYPY>";
}

// The engine is asked in one of two ways: equal dates go as the single attribute DATA_WPISU,
// different ones as the pair ZAKRES_DAT_OD and ZAKRES_DAT_DO. From 3 to 3 May sends one date, from
// 3 to 4 May sends two. Either opening tag is left unclosed so that both filters can be appended
// as its children before the closing tag.
wxString TFZakwRapHistZmian::BuildCommand() const
{
    const wxDateTime start = startPicker->GetValue().GetDateOnly();
    const wxDateTime end = endPicker->GetValue().GetDateOnly();
    wxString command;
    if (start.IsSameDate(end))
        command = FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" DATA_WPISU=\"%s\" "
                                "ID_KATEGORIA=\"%ld\" WPISAL=\"%ld\" >",
                                FormatDate(start), elementId, enteredBy);
    else
        command = FormatCommand("<HISTORIA_HLISTA_KLIENT TABELA=\"KLIENT\" ZAKRES_DAT_OD=\"%s\" "
                                "ZAKRES_DAT_DO=\"%s\" ID_KATEGORIA=\"%ld\" WPISAL=\"%ld\" >",
                                FormatDate(start), FormatDate(end), elementId, enteredBy);
    return command + BuildDescriptionFilter() + BuildKindFilter() + "</HISTORIA_HLISTA_KLIENT>";
}

// html is replaced only after the engine has answered, so a refused date range or a failed query
// keeps the page of the previous run.
bool TFZakwRapHistZmian::RunReport()
{
    if (!ValidateDates())
        return false;
    TEngineQuery query;
    if (!query.Execute(BuildCommand(), true, true))
        return false;
    html = query.GetText();
    return true;
}

void TFZakwRapHistZmian::CheckAll(wxCommandEvent&)
{
    for (unsigned i = 0; i < operationList->GetCount(); ++i)
        operationList->Check(i, true);
}

// Brings the filter back to its empty form, which asks for every kind of operation.
void TFZakwRapHistZmian::UncheckAll(wxCommandEvent&)
{
    for (unsigned i = 0; i < operationList->GetCount(); ++i)
        operationList->Check(i, false);
}

void TFZakwRapHistZmian::OnChoosePlace(wxCommandEvent&)
{
    // Residents' entries carry their accommodation element, so the element
    // comes from the accommodation tree.
    TWyborZakwStruktura* picker = AccommodationPickerInstance();
    // The mode is set on each opening, before the picker is shown, so the choice does not depend
    // on how the instance was used before. Cancelling keeps the current element, and passing true
    // below leaves the button usable for another choice.
    picker->SetSelectionMode(TGroupSelectionMode::Any);
    if (picker->ShowModal() == wxID_OK)
        SetPlace(picker->GetSelectedId(), true);
}

void TFZakwRapHistZmian::OnOk(wxCommandEvent&)
{
    // On failure the dialog stays open with its inputs, so the user can correct them and try
    // again.
    if (RunReport())
        EndModal(wxID_OK);
}
} // namespace szk
