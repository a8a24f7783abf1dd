/*
 * Builds a panel with one row of controls per exam line and reports the first line left half
 * filled. The constructor creates the controls, then InitControls sizes and fills them, then
 * LayoutControls places them; both later steps need the controls to exist already. After that the
 * lines array is the only state: LineTexts reads it afresh on each call, and CheckComplete judges
 * that snapshot.
 */
#include "grades/certificate/TPOcenyEgzamin.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/TSessionOperator.h"

#include <wx/button.h>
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
void FillExamTypes(wxComboBoxId* box)
{
    box->Clear();
    // The blank entry with id 0 lets a user take a choice back, since the box accepts no typed
    // text.
    box->AppendWithId(wxEmptyString, 0);
    box->AppendWithId(L"Poprawkowy", 1);
    box->AppendWithId(L"Klasyfikacyjny", 2);
    box->AppendWithId(L"Sprawdzian wiadomości", 3);
}

void FillGrades(wxComboBoxId* box)
{
    box->Clear();
    box->AppendWithId(wxEmptyString, 0);
    box->AppendWithId(L"1 - niedostateczny", 1);
    box->AppendWithId(L"2 - dopuszczający", 2);
    box->AppendWithId(L"3 - dostateczny", 3);
    box->AppendWithId(L"4 - dobry", 4);
    box->AppendWithId(L"5 - bardzo dobry", 5);
    box->AppendWithId(L"6 - celujący", 6);
}

wxComboBoxId* NewChoice(wxWindow* parent)
{
    return new wxComboBoxId(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                            wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, "comboBox");
}
} // namespace SZK_LOCAL
} // namespace

TPOcenyEgzamin::TPOcenyEgzamin(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    // Created first because every control below is its child. Within a row the creation order
    // (type, button, subject, grade, date) is also the tab order.
    inner = new wxPanel(this, wxID_ANY);
    for (int i = 0; i < kExamLineCount; ++i)
    {
        TExamLine& line = lines[i];
        line.type = SZK_LOCAL::NewChoice(inner);
        // Ids run on from the base: i = 0 gives 30, i = 5 gives 35. A handler gets the line back
        // by subtracting kExamSubjectButtonId.
        subjectButtons[i] = new wxButton(inner, kExamSubjectButtonId + i, _("Przedmiot"));
        line.subject =
            new wxTextCtrl(inner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        line.grade = SZK_LOCAL::NewChoice(inner);
        line.date = new wxMaskedTextCtrl(inner, wxID_ANY);
    }
    InitControls();
    LayoutControls();
}

void TPOcenyEgzamin::InitControls()
{
    for (TExamLine& line : lines)
    {
        line.type->SetMinSize(wxSize(180, -1));
        line.type->SetSelection(wxNOT_FOUND);
        line.subject->SetMinSize(wxSize(250, -1));
        line.grade->SetMinSize(wxSize(150, -1));
        line.grade->SetSelection(wxNOT_FOUND);
    }
    for (TExamLine& line : lines)
        line.date->SetMask(SessionDateFormat);
    // The choices must be filled before the widening call below, which goes by their items.
    for (TExamLine& line : lines)
    {
        SZK_LOCAL::FillExamTypes(line.type);
        SZK_LOCAL::FillGrades(line.grade);
    }
    // Each entry shown whole ("1 - niedostateczny"), whatever width was given.
    WidenChoicesToItemsOnce(inner);
}

void TPOcenyEgzamin::LayoutControls()
{
    auto* box = new wxStaticBox(inner, wxID_ANY, _("Egzamin"));
    // Seven rows are one of headings plus six exam lines, so this number must change together with
    // kExamLineCount. The five columns match the five Add calls per line; the button column has an
    // empty heading.
    auto* grid = new wxFlexGridSizer(7, 5, 0, 0);
    for (const wxString& heading : {wxString(_("Typ egzaminu")), wxString(), wxString(_("Nazwa przedmiotu")),
                                    wxString(_("Ocena")), wxString(_("Data"))})
        grid->Add(new wxStaticText(inner, wxID_ANY, heading), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    for (int i = 0; i < kExamLineCount; ++i)
    {
        grid->Add(lines[i].type);
        grid->Add(subjectButtons[i]);
        grid->Add(lines[i].subject);
        grid->Add(lines[i].grade);
        grid->Add(lines[i].date);
    }
    auto* frame = new wxStaticBoxSizer(box, wxHORIZONTAL);
    frame->Add(grid, 1, wxEXPAND);
    inner->SetSizer(frame);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(inner, 1, wxEXPAND);
    SetSizerAndFit(top);
}

TExamLinesTexts TPOcenyEgzamin::LineTexts() const
{
    TExamLinesTexts texts;
    // The braces fill each entry by position, so the order type, subject, grade, date must match
    // the members of the text struct. The date is read with GetEnteredText, unlike the other
    // three.
    for (int i = 0; i < kExamLineCount; ++i)
        texts[i] = {lines[i].type->GetValue(), lines[i].subject->GetValue(), lines[i].grade->GetValue(),
                    lines[i].date->GetEnteredText()};
    return texts;
}

bool TPOcenyEgzamin::CheckComplete()
{
    // A negative answer means no line is incomplete; 0 is already the first line, hence the test
    // for less than zero.
    const int line = FirstIncompleteExamLine(LineTexts());
    if (line < 0)
        return true;
    wxMessageBox(IncompleteExamLineMessage(line), _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
    return false;
}
} // namespace szk
