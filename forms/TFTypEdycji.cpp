#include "forms/TFTypEdycji.h"

#include "controls/SessionDatePicker.h"
#include "core/DateFormat.h"
#include "lists/TPanelOkCancel.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace szk
{
TFTypEdycji::TFTypEdycji(wxWindow* parent, wxWindowID winid, const wxString&, const wxPoint& pos,
                         const wxSize& size, long)
    : wxDialog(parent, winid, _("Typ edycji danych"), pos, size, wxDEFAULT_DIALOG_STYLE)
{
    auto* changeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Zmiana danych"));
    auto* correctionBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Korekta danych"));
    // One group: both options are children of the dialog, not of their boxes.
    correctionOption = new wxRadioButton(this, wxID_ANY, _(L"Korekta dotycząca bieżącego rekordu danych"),
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    changeOption = new wxRadioButton(
        this, wxID_ANY, _(L"Utworzony zostanie nowy rekord danych aktualny od daty podanej poniżej"));
    auto* dateLabel = new wxStaticText(changeBox->GetStaticBox(), wxID_ANY, _(L"Data aktualności"));
    dateField = new SessionDatePicker(changeBox->GetStaticBox(), wxID_ANY, wxDateTime::Today(),
                                      wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN | wxDP_SHOWCENTURY,
                                      wxDefaultValidator, "datectrl");
    correctionOption->SetValue(true);
    auto* buttons = new TPanelOkCancel(this);

    correctionBox->Add(correctionOption, 0, wxTOP | wxBOTTOM, 10);
    changeBox->Add(changeOption, 0, wxALL, 5);
    auto* dateRow = new wxBoxSizer(wxHORIZONTAL);
    dateRow->Add(dateLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    dateRow->Add(dateField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    changeBox->Add(dateRow);
    auto* grid = new wxFlexGridSizer(3, 1, 0, 0);
    grid->AddGrowableCol(0);
    grid->Add(correctionBox, 0, wxEXPAND | wxALL, 5);
    grid->Add(changeBox, 0, wxEXPAND | wxALL, 5);
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizerAndFit(grid);
    Centre(wxBOTH);
}

int TFTypEdycji::GetEditType() const
{
    return changeOption->GetValue() ? 2 : 1;
}

wxString TFTypEdycji::GetValidFromDate() const
{
    return FormatDate(dateField->GetValue());
}

bool TFTypEdycji::Ask(wxWindow* parent, int& editType, wxString& validFrom)
{
    TFTypEdycji question(parent, wxID_ANY, wxEmptyString);
    if (question.ShowModal() != wxID_OK)
        return false;
    editType = question.GetEditType();
    validFrom = question.GetValidFromDate();
    return true;
}
} // namespace szk
