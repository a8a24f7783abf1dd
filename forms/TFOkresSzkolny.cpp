/*
 * Builds a small modal form that turns a typed start year and a picked semester into one
 * school-period code. Each edit of the year refreshes the label beside it, so the operator sees
 * the full span. OK parses the year again, stores the code in period and closes; a year that is no
 * number keeps the dialog open and leaves period unchanged.
 */
#include "forms/TFOkresSzkolny.h"
#include "controls/WindowHelpers.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/SchoolPeriod.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace szk
{
TFOkresSzkolny::TFOkresSzkolny(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetTitle(_(L"Okres szkolny"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 3, 0, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Rok szkolny")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    yearField = new wxMaskedTextCtrl(this, YearFieldId, wxT("yyyy"));
    grid->Add(yearField, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    followingYear = new wxStaticText(this, wxID_ANY, wxT("________"));
    grid->Add(followingYear, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(new wxStaticText(this, wxID_ANY, _(L"Semestr")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    const wxString semesters[] = {_(L"Semestr jesienny"), _(L"Semestr wiosenny")};
    semesterList = new wxComboBox(this, wxID_ANY, semesters[0], wxDefaultPosition, wxDefaultSize, 2,
                                  semesters, wxCB_READONLY | wxCB_DROPDOWN);
    semesterList->SetMinSize(wxSize(150, -1));
    // The first row is preselected in a read-only list, so OnOk reads index 0 or 1 and not
    // wxNOT_FOUND.
    semesterList->SetSelection(0);
    grid->Add(semesterList, 0, wxALL, 5);
    // Fills the sixth cell of the two-by-three grid, under the following-year label.
    grid->Add(20, 20);
    top->Add(grid, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_OK, _(L"Ok")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _(L"Anuluj")), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    WidenChoicesToItems(this);
    SetSizerAndFit(top);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &TFOkresSzkolny::OnOk, this, wxID_OK);
    // Connected once built, so building the window does not run it.
    Bind(wxEVT_TEXT, &TFOkresSzkolny::OnYearChanged, this, YearFieldId);
}

void TFOkresSzkolny::OnYearChanged(wxCommandEvent&)
{
    const wxString entered = yearField->GetEnteredText();
    long year = 0;
    // Only four characters forming a non-zero number give a second year: 2023 shows "/2024", while
    // "202" or "0000" brings the placeholder back.
    if (entered.length() == 4 && entered.ToLong(&year) && year != 0)
        followingYear->SetLabel(wxString::Format(L"/%ld", year + 1));
    else
        followingYear->SetLabel(wxT("____"));
}

void TFOkresSzkolny::OnOk(wxCommandEvent&)
{
    const wxString entered = yearField->GetEnteredText();
    long year = 0;
    if (entered.empty() || !entered.ToLong(&year))
    {
        yearField->SetFocus();
        wxMessageBox(_(L"Podaj rok szkolny"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The list index counts from 0 and the semester from 1, so the autumn row passes 1 and the
    // spring row 2.
    period = MakeSchoolPeriod(year, semesterList->GetSelection() + 1);
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
