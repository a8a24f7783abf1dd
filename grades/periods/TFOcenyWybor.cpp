/*
 * Lets the user pick one grade from a list that depends on the chosen kind of grading. The
 * constructor fills the types and shows the grade scale at once; choosing another type goes
 * through OnGradeTypeSelected to FillGrades, which replaces the grades. OnOk closes the dialog
 * only with a grade selected, and the caller then reads GetGradeType and GetSelectedGrade.
 */
#include "grades/periods/TFOcenyWybor.h"
#include "controls/WindowHelpers.h"
#include "core/Dictionaries.h"
#include "core/GradeCodes.h"
#include "lists/TPanelOkCancel.h"

#include <wx/clntdata.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tokenzr.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// A grade type carried by a list item.
class wxLongClientData : public wxClientData
{
public:
    explicit wxLongClientData(long value) : value(value) {}
    long GetData() const { return value; }

private:
    long value;
};
} // namespace SZK_LOCAL
} // namespace

TFOcenyWybor::TFOcenyWybor(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize&, long)
    : wxDialog(parent, id, title, pos, wxSize(400, 300), wxDEFAULT_DIALOG_STYLE)
{
    // Replaces the title passed by the caller; the size argument is likewise unused in favour of
    // 400 by 300.
    SetTitle(_(L"Wybór oceny"));
    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* typeBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Typ oceny"));
    typeList = new wxListBox(typeBox->GetStaticBox(), TypeListId, wxDefaultPosition, wxDefaultSize, 0,
                             nullptr, wxLB_SINGLE);
    typeList->SetMinSize(wxSize(150, -1));
    typeBox->Add(typeList, 1, wxEXPAND | wxALL, 5);
    lists->Add(typeBox, 1, wxEXPAND | wxALL, 5);
    auto* gradeBox = new wxStaticBoxSizer(wxVERTICAL, this, _(L"Ocena"));
    gradeList = new wxListBox(gradeBox->GetStaticBox(), GradeListId, wxDefaultPosition, wxDefaultSize, 0,
                              nullptr, wxLB_SINGLE);
    gradeList->SetMinSize(wxSize(150, -1));
    gradeBox->Add(gradeList, 1, wxEXPAND | wxALL, 5);
    lists->Add(gradeBox, 1, wxEXPAND | wxALL, 5);
    grid->Add(lists, 1, wxEXPAND);
    grid->Add(new TPanelOkCancel(this), 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(grid);
    Layout();
    CentreOnParent();

    FillGradeTypes();
    // gradeType starts at 0, which is no grade type, so this first call gets past the check in
    // FillGrades. The type list itself has no row selected yet.
    FillGrades(kGradeTypeScale);
    SetSearchAccelerator(this);

    typeList->Bind(wxEVT_LISTBOX, &TFOcenyWybor::OnGradeTypeSelected, this);
    Bind(wxEVT_BUTTON, &TFOcenyWybor::OnOk, this, wxID_OK);
    // Accelerator keys arrive as menu events, so a key mapped to wxID_OK passes the same check as
    // the button.
    Bind(wxEVT_MENU, &TFOcenyWybor::OnOk, this, wxID_OK);
}

void TFOcenyWybor::FillGradeTypes()
{
    // The list box owns these client objects and deletes them with its items.
    typeList->Append(_(L"Lista ocen"), new SZK_LOCAL::wxLongClientData(kGradeTypeScale));
    typeList->Append(_(L"Zaliczenie"), new SZK_LOCAL::wxLongClientData(kGradeTypePassFail));
}

void TFOcenyWybor::FillGrades(int type)
{
    // Choosing the type already shown returns early, so the selected grade is kept instead of
    // being lost in a refill.
    if (type == gradeType)
        return;
    gradeType = type;
    gradeList->Clear();
    // Empty tokens are kept, so a text such as "5,,4" would give three rows, the middle one blank.
    wxStringTokenizer choices(GradeEntryChoices(type), L",", wxTOKEN_RET_EMPTY_ALL);
    while (choices.HasMoreTokens())
        gradeList->Append(choices.GetNextToken());
}

wxString TFOcenyWybor::GetSelectedGrade() const
{
    const int selected = gradeList->GetSelection();
    return selected == wxNOT_FOUND ? wxString() : gradeList->GetString(selected);
}

void TFOcenyWybor::OnGradeTypeSelected(wxCommandEvent&)
{
    const int selected = typeList->GetSelection();
    if (selected == wxNOT_FOUND)
    {
        wxMessageBox(_(L"Typ oceny nie został wybrany"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // The cast relies on FillGradeTypes having given each item a wxLongClientData. The check for a
    // selection above is needed because there is no object to fetch without an item.
    FillGrades(
        int(static_cast<SZK_LOCAL::wxLongClientData*>(typeList->GetClientObject(selected))->GetData()));
}

void TFOcenyWybor::OnOk(wxCommandEvent&)
{
    // Returning without skipping the event keeps the dialog open until a grade is selected.
    if (gradeList->GetSelection() == wxNOT_FOUND)
    {
        wxMessageBox(_(L"Ocena nie została wybrana"), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    EndDialogWith(*this, wxID_OK);
}
} // namespace szk
