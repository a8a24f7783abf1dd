/*
 * Asks whether changed data corrects the current record or starts a new one from a given date. Ask
 * is the usual way in: it runs the dialog modally and copies both answers out only after OK. The
 * date can be set under either option, so the edit type has to be read first to know whether the
 * date matters.
 */
#include "forms/TFTypEdycji.h"

#include "controls/SessionDatePicker.h"
#include "core/DateFormat.h"
#include "lists/TPanelOkCancel.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
// The unnamed title and style arguments are ignored in favour of the fixed values passed to
// wxDialog.
TFTypEdycji::TFTypEdycji(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                         const wxSize& size, long)
    : wxDialog(parent, winid, _("Typ edycji danych"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    // Both options are children of the dialog, in one group, and no static box
    // lays them out: a box sizer places a sibling radio button at its own top.
    auto* correctionTitle = new wxStaticText(this, wxID_ANY, _("Korekta danych"));
    // wxRB_GROUP opens the group and the next radio button joins it by leaving the style out; that
    // makes the two exclude each other.
    correctionOption = new wxRadioButton(this, wxID_ANY, _(L"Korekta dotycząca bieżącego rekordu danych"),
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* changeTitle = new wxStaticText(this, wxID_ANY, _("Zmiana danych"));
    changeOption = new wxRadioButton(
        this, wxID_ANY, _(L"Utworzony zostanie nowy rekord danych aktualny od daty podanej poniżej"));
    auto* dateLabel = new wxStaticText(this, wxID_ANY, _(L"Data aktualności"));
    dateField = new SessionDatePicker(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                      wxDP_DROPDOWN | wxDP_SHOWCENTURY, wxDefaultValidator, "datectrl");
    // Correction is preselected, so OK pressed straight away gives type 1 and creates no new
    // record.
    correctionOption->SetValue(true);
    for (wxStaticText* title : {correctionTitle, changeTitle})
        title->SetFont(title->GetFont().Bold());
    auto* buttons = new TPanelOkCancel(this);

    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateRow->Add(dateField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* grid = new wxBoxSizer(wxVERTICAL);
    grid->Add(correctionTitle, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    grid->Add(correctionOption, 0, wxALL, 10);
    grid->Add(changeTitle, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    grid->Add(changeOption, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // The deeper indent, 25 against 10, places the date under the option it belongs to.
    grid->Add(dateRow, 0, wxLEFT, 25);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
}

int TFTypEdycji::GetEditType() const
{
    // One of the two options is always selected, so testing the second is enough: 2 when it is on,
    // otherwise 1.
    return changeOption->GetValue() ? 2 : 1;
}

wxString TFTypEdycji::GetValidFromDate() const
{
    return FormatDate(dateField->GetValue());
}

bool TFTypEdycji::Ask(wxWindow* parent, int& editType, wxString& validFrom)
{
    TFTypEdycji question(parent, wxID_ANY, wxEmptyString);
    // On cancel both output arguments keep the values the caller gave them.
    if (question.ShowModal() != wxID_OK)
        return false;
    editType = question.GetEditType();
    // Filled in for a correction too, with today's date unless the operator changed it.
    validFrom = question.GetValidFromDate();
    return true;
}
} // namespace szk
