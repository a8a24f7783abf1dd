/*
 * Builds the certificate form, lays it out, hides what a grade list's type has no use for, and
 * checks what was entered. The constructor creates the controls, then arranges them, then binds
 * them to record attributes, and each step uses what the one before left in the members. Checking
 * works on plain values: Entries copies the controls into a struct, the check functions return the
 * first finding, and Validate turns that finding into a focused control and a message. Subjects
 * live in two places, an id in subjectIds and a name in a text control, joined by one slot number.
 */
#include "grades/certificate/TPOcenyDodDane.h"
#include "controls/WindowHelpers.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "grades/certificate/TPOcenyEgzamin.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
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
// The list is read-only, so a user can pick an entry but not type one, and a chosen text comes
// from the entries appended with their ids.
wxComboBoxId* NewIdChoice(wxWindow* parent, const wxSize& minSize)
{
    auto* box = new wxComboBoxId(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                 nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    box->SetMinSize(minSize);
    return box;
}

// Only the minimum width is fixed; a height of -1 leaves the platform's default for a text field.
wxTextCtrl* NewText(wxWindow* parent, int minWidth, long style = 0)
{
    auto* text = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    text->SetMinSize(wxSize(minWidth, -1));
    return text;
}

// The numbers are the ids written to the record, not list positions: "4 - dobry" is stored as 4
// and "Uczestniczył" as 102, although it stands at position 7. The order can change freely, the
// ids can't.
void FillGradeList(wxComboBoxId* box)
{
    box->Clear();
    box->AppendWithId(wxEmptyString, 0);
    box->AppendWithId(_(L"1 - niedostateczny"), 1);
    box->AppendWithId(_(L"2 - dopuszczający"), 2);
    box->AppendWithId(_(L"3 - dostateczny"), 3);
    box->AppendWithId(_(L"4 - dobry"), 4);
    box->AppendWithId(_(L"5 - bardzo dobry"), 5);
    box->AppendWithId(_(L"6 - celujący"), 6);
    box->AppendWithId(_(L"Uczestniczył"), 102);
    // Starts with no entry selected, which is a different state from having the blank entry with
    // id 0 selected.
    box->SetSelection(wxNOT_FOUND);
}

// These entries are used in two ways: the check of a qualification exam receives the selected id,
// while the record stores and finds the entry by its text. A changed wording therefore no longer
// matches the texts in records already stored.
void FillQualificationTypes(wxComboBoxId* box)
{
    box->Clear();
    box->AppendWithId(wxEmptyString, 0);
    box->AppendWithId(_(L"Egzamin zawodowy"), 1);
    box->AppendWithId(_(L"Egzamin potwierdzający kwalifikacje w zawodzie"), 2);
    box->AppendWithId(_(L"Nie przystąpił do egzaminu zawodowego"), 3);
    box->AppendWithId(_(L"Zwolniony z części pisemnej egzaminu zawodowego"), 4);
    box->AppendWithId(_(L"Zwolniony z części praktycznej egzaminu zawodowego"), 5);
    box->AppendWithId(_(L"Zwolniony z części pisemnej i praktycznej egzaminu zawodowego"), 6);
    box->SetSelection(wxNOT_FOUND);
}

// The resolution entries (id, text) offered for a row type.
void FillResolutions(wxComboBoxId* box, std::initializer_list<long> ids)
{
    // The position in this array is the resolution id, so entries can't be reordered, and callers
    // may pass only ids 0 to 6. The array is static: the translations are taken on the first call
    // and kept for the rest of the run.
    static const wxString texts[] = {wxString(),
                                     _(L"Promowany"),
                                     _(L"Niepromowany"),
                                     _(L"Ukończył szkołę"),
                                     _(L"Nie ukończył szkoły"),
                                     _(L"Promowany z wyróżnieniem"),
                                     _(L"Ukończył szkołę z wyróżnieniem")};
    // Clearing also drops the current selection, so the list has to be filled before a record is
    // loaded into it.
    box->Clear();
    for (long id : ids)
        box->AppendWithId(texts[id], id);
}

wxStaticText* Label(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

// Labels in a grid sit right; in a line of a row sizer only vertically.
const int kLabelFlags = wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
// A horizontal box sizer places its items one after another along the line, so right alignment
// would have no meaning there.
const int kLabelInLine = wxALL | wxALIGN_CENTER_VERTICAL;
} // namespace SZK_LOCAL
} // namespace

// The order of the three calls matters: LayoutForm places controls that BuildControls made, and
// BuildBindings copies their pointers. The style argument is accepted but not used; the form is
// created with wxTAB_TRAVERSAL alone.
TPOcenyDodDane::TPOcenyDodDane(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : wxScrolledWindow(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    BuildControls();
    LayoutForm();
    BuildBindings();
    // Button ids 1 to 4 belong to the extended subjects and map to slots 0 to 3. They must agree
    // with the ids given to the buttons in BuildControls.
    for (int i = 0; i < kExtendedSubjectCount; ++i)
        Bind(
            wxEVT_BUTTON, [this, i](wxCommandEvent&) { PickSubject(i); }, 1 + i);
    for (int k = 0; k < kExamLineCount; ++k)
        Bind(
            wxEVT_BUTTON, [this, k](wxCommandEvent&) { PickSubject(kExtendedSubjectCount + k); },
            kExamSubjectButtonId + k);
}

// Creates the controls without placing them. A control's parent decides what hides it: those on a
// section panel vanish with the panel, those created directly on the form stay visible for each
// list type.
void TPOcenyDodDane::BuildControls()
{
    // Sections that can be hidden sit on panels of their own.
    for (int s = SectionCount - 1; s >= 0; --s)
        sections[s] =
            new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);

    wxPanel* p = sections[SectionBehaviour];
    // The record keeps the position in this list, not the text: 0 is the blank entry, 1 "wzorowe",
    // 6 "naganne". Inserting or reordering entries would change the meaning of stored records.
    behaviour = new wxChoice(p, wxID_ANY);
    // The blank entry bypasses translation, because a gettext catalogue keeps its header under the
    // empty text.
    for (const wxChar* text :
         {L"", L"wzorowe", L"bardzo dobre", L"dobre", L"poprawne", L"nieodpowiednie", L"naganne"})
        behaviour->Append(wxString(text).empty() ? wxString() : wxGetTranslation(text));
    behaviour->SetMinSize(wxSize(200, -1));
    behaviour->SetSelection(wxNOT_FOUND);

    p = sections[SectionExtended];
    for (int i = 0; i < kExtendedSubjectCount; ++i)
    {
        // The id 1 + i is what the constructor's handlers listen for.
        extendedButton[i] = new wxButton(p, 1 + i, _("Wybierz"));
        extendedSubject[i] = SZK_LOCAL::NewText(p, 250, wxTE_READONLY);
    }
    for (int i = 0; i < 3; ++i)
    {
        extraName[i] = SZK_LOCAL::NewText(this, 250);
        extraGrade[i] = SZK_LOCAL::NewIdChoice(this, wxSize(200, -1));
    }
    for (int i = 0; i < 3; ++i)
    {
        otherName[i] = SZK_LOCAL::NewText(this, 250);
        // Unlike the extra classes' grade, this box isn't read-only: the entries are suggestions,
        // any text may be typed, and the text itself is stored.
        otherGrade[i] = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                       nullptr, wxCB_DROPDOWN);
        for (const wxChar* text : {L"", L"niedostateczny", L"dopuszczający", L"dostateczny", L"dobry",
                                   L"bardzo dobry", L"celujący"})
            otherGrade[i]->Append(wxString(text).empty() ? wxString() : wxGetTranslation(text));
        otherGrade[i]->SetMinSize(wxSize(200, -1));
    }
    for (int i = 0; i < 3; ++i)
        programme[i] = SZK_LOCAL::NewText(sections[SectionProgramme], 500);
    for (int i = 0; i < 3; ++i)
        achievement[i] = SZK_LOCAL::NewText(sections[SectionAchievements], 500);
    hoursTotal = new wxMaskedTextCtrl(sections[SectionHours], wxID_ANY);
    hoursUnexcused = new wxMaskedTextCtrl(sections[SectionHours], wxID_ANY);
    hoursTotal->SetMask("####");
    hoursUnexcused->SetMask("####");
    examPanel = new TPOcenyEgzamin(this, wxID_ANY);
    resolutionDate = new wxMaskedTextCtrl(sections[SectionResolution], wxID_ANY);
    resolutionDate->SetMask(SessionDateFormat);
    resolutionResult = SZK_LOCAL::NewIdChoice(sections[SectionResolution], wxSize(200, -1));
    // Only the blank entry is present until SetListType supplies the outcomes that suit the list.
    resolutionResult->AppendWithId(wxEmptyString, 0);
    resolutionResult->SetSelection(wxNOT_FOUND);
    for (int q = 0; q < 2; ++q)
    {
        // Relies on the two qualification sections being neighbours in the Section enum, so that
        // adding q = 1 reaches the second.
        wxPanel* panel = sections[SectionQualification1 + q];
        Qualification& exam = qualification[q];
        exam.type = SZK_LOCAL::NewIdChoice(panel, wxSize(400, -1));
        exam.number = SZK_LOCAL::NewText(panel, 250);
        exam.planned = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
        exam.body = SZK_LOCAL::NewText(panel, 550);
        exam.name = SZK_LOCAL::NewText(panel, 550);
    }
    eighthGrade = SZK_LOCAL::NewText(this, 250);
    SetScrollRate(10, 10);

    for (wxComboBoxId* box : extraGrade)
        SZK_LOCAL::FillGradeList(box);
    for (Qualification& exam : qualification)
        SZK_LOCAL::FillQualificationTypes(exam.type);
    // Each entry shown whole, whatever width the list was given.
    WidenChoicesToItemsOnce(this);
}

// Stacks the blocks from top to bottom in the order they are added here; moving a block on the
// form means moving its Add call.
void TPOcenyDodDane::LayoutForm()
{
    // One column with twelve rows, one for each block added below. A thirteenth block needs the
    // row count raised.
    top = new wxFlexGridSizer(12, 1, 5, 0);
    // The parent passed in must be the window that owns the inner controls, since the frame's box
    // is created as their sibling.
    auto frameOf = [](wxWindow* parent, const wxString& caption, wxSizer* inner)
    {
        auto* frame = new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, caption), wxHORIZONTAL);
        frame->Add(inner, 1, wxEXPAND);
        return frame;
    };
    // Frames a section inside its own panel and adds the panel to the column. Hiding the panel
    // then takes frame, caption and controls away together, and the sizer gives a hidden window no
    // room.
    auto onPanel = [&](Section s, const wxString& caption, wxSizer* inner)
    {
        sections[s]->SetSizer(frameOf(sections[s], caption, inner));
        top->Add(sections[s], 1, wxEXPAND);
    };

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(SZK_LOCAL::Label(sections[SectionBehaviour], _("Sprawowanie")), 0, SZK_LOCAL::kLabelInLine, 5);
    row->Add(behaviour);
    onPanel(SectionBehaviour, wxString(), row);

    auto* extended = new wxFlexGridSizer(4, 2, 0, 5);
    for (int i = 0; i < kExtendedSubjectCount; ++i)
    {
        extended->Add(extendedButton[i]);
        extended->Add(extendedSubject[i]);
    }
    onPanel(SectionExtended, _(L"Przedmioty realizowane w zakresie rozszerzonym"), extended);

    auto* extra = new wxGridSizer(3, 2, 0, 0);
    for (int i = 0; i < 3; ++i)
    {
        extra->Add(extraName[i]);
        extra->Add(extraGrade[i]);
    }
    top->Add(frameOf(this, _(L"Dodatkowe zajęcie edukacyjne"), extra), 1, wxEXPAND);
    auto* other = new wxGridSizer(3, 2, 0, 0);
    for (int i = 0; i < 3; ++i)
    {
        other->Add(otherName[i]);
        other->Add(otherGrade[i]);
    }
    top->Add(frameOf(this, _(L"Inne zajęcia"), other), 1, wxEXPAND);

    auto* prog = new wxBoxSizer(wxVERTICAL);
    for (wxTextCtrl* text : programme)
        prog->Add(text);
    onPanel(SectionProgramme, _(L"Indywidualny program lub tok nauki"), prog);
    auto* achieve = new wxBoxSizer(wxVERTICAL);
    for (wxTextCtrl* text : achievement)
        achieve->Add(text);
    onPanel(SectionAchievements, _(L"Szczególne osiągnięcia"), achieve);

    auto* hours = new wxBoxSizer(wxHORIZONTAL);
    hours->Add(SZK_LOCAL::Label(sections[SectionHours], _(L"Ilość razem")), 0, SZK_LOCAL::kLabelInLine, 5);
    hours->Add(hoursTotal);
    hours->Add(SZK_LOCAL::Label(sections[SectionHours], _(L"w tym nieusprawiedliwione")), 0,
               SZK_LOCAL::kLabelInLine, 5);
    hours->Add(hoursUnexcused);
    onPanel(SectionHours, _(L"Godziny opuszczone"), hours);

    top->Add(examPanel, 1, wxEXPAND);

    auto* resolution = new wxBoxSizer(wxHORIZONTAL);
    resolution->Add(SZK_LOCAL::Label(sections[SectionResolution], _("Data")), 0, SZK_LOCAL::kLabelInLine, 5);
    resolution->Add(resolutionDate);
    resolution->Add(SZK_LOCAL::Label(sections[SectionResolution], wxString(' ', 20) + _("Wynik")), 0,
                    SZK_LOCAL::kLabelInLine, 5);
    resolution->Add(resolutionResult);
    onPanel(SectionResolution, _(L"Uchwała rady pedagogicznej"), resolution);

    for (int q = 0; q < 2; ++q)
    {
        wxPanel* panel = sections[SectionQualification1 + q];
        Qualification& exam = qualification[q];
        auto* grid = new wxFlexGridSizer(4, 2, 0, 0);
        grid->Add(SZK_LOCAL::Label(panel, _("Typ egzaminu")), 0, SZK_LOCAL::kLabelFlags, 5);
        grid->Add(exam.type);
        grid->Add(SZK_LOCAL::Label(panel, _(L"Nr świadectwa/certyfikatu")), 0, SZK_LOCAL::kLabelFlags, 5);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(exam.number, 0, wxRIGHT, 10);
        line->Add(SZK_LOCAL::Label(panel, _(L"Jest planowany egzamin na bieżącym semestrze")), 0,
                  SZK_LOCAL::kLabelInLine, 5);
        line->Add(exam.planned, 0, wxALL, 5);
        grid->Add(line, 0, wxEXPAND);
        grid->Add(SZK_LOCAL::Label(panel, _(L"Organ przeprowadzający egzamin")), 0, SZK_LOCAL::kLabelFlags,
                  5);
        grid->Add(exam.body);
        grid->Add(SZK_LOCAL::Label(panel, _(L"Nazwa i oznaczenie kwalifikacji")), 0, SZK_LOCAL::kLabelFlags,
                  5);
        grid->Add(exam.name);
        onPanel(Section(SectionQualification1 + q),
                q == 0 ? _(L"Egzamin zawodowy/ kwalifikacyjny") : _(L"Egzamin zawodowy/kwalifikacyjny"),
                grid);
    }

    auto* eighth = new wxBoxSizer(wxHORIZONTAL);
    eighth->Add(SZK_LOCAL::Label(this, wxString(' ', 43) + _("Wynik")), 0, SZK_LOCAL::kLabelInLine, 5);
    eighth->Add(eighthGrade, 0, wxRIGHT, 10);
    top->Add(frameOf(this, _(L"Egzamin ósmoklasisty"), eighth), 1, wxEXPAND);

    SetSizer(top);
    // The form takes the size its contents need at least, with all sections still showing;
    // SetListType repeats this after hiding some.
    SetSize(top->GetMinSize());
    // Lets the single column take up any extra width, so the frames stretch with the form.
    top->AddGrowableCol(0);
}

// Sections are only hidden here, never shown again, so a form is meant for one list type: a second
// call with another type would keep the earlier sections hidden. It also refills the resolution
// list and so has to come before loading.
void TPOcenyDodDane::SetListType(int type)
{
    listType = type;
    auto hide = [this](std::initializer_list<wxWindow*> windows)
    {
        for (wxWindow* window : windows)
            window->Hide();
    };
    switch (type)
    {
    case 1:
    case 5:
        hide({sections[SectionExtended], sections[SectionProgramme]});
        SZK_LOCAL::FillResolutions(resolutionResult, {0, 1, 2, 3, 4, 5, 6});
        break;
    case 4:
        hide({sections[SectionHours], examPanel, sections[SectionQualification1]});
        // The two outcomes with distinction, ids 5 and 6, aren't offered for this type.
        SZK_LOCAL::FillResolutions(resolutionResult, {0, 1, 2, 3, 4});
        break;
    case 6:
        hide({sections[SectionExtended], sections[SectionProgramme]});
        // Offers only finishing or not finishing the school, without the promotion outcomes. The
        // ids stay those of the full list, so a stored 3 reads "Ukończył szkołę" in whichever type
        // offers it.
        SZK_LOCAL::FillResolutions(resolutionResult, {0, 3, 4, 6});
        break;
    // Other types keep all sections and a resolution list holding just the blank entry.
    default:
        break;
    }
    WidenChoicesToItemsOnce(resolutionResult);
    // The hidden sections have left gaps, so the rest is laid out again before the new minimum
    // size is taken.
    Layout();
    SetSize(top->GetMinSize());
}

void TPOcenyDodDane::FitToContents()
{
    // The scroll area covers the whole layout, whatever the form's own size.
    FitInside();
}

void TPOcenyDodDane::SetReadOnly()
{
    for (wxButton* button : extendedButton)
        button->Hide();
    MakeWindowReadOnly(this);
}

// Asks the engine on each call and keeps nothing. A category may also have an empty NAZWA, so
// callers should tell failure by the flag and not by an empty result.
wxString TPOcenyDodDane::GetCategoryName(long id, int& failed)
{
    failed = 0;
    TEngineQuery query;
    if (!query.Execute(FormatCommand("<KATEGORIA_DANE ID_KATEGORIA=\"%ld\"/>", id), true, false))
    {
        failed = 1;
        return wxString();
    }
    return query.GetField("NAZWA");
}

// Sets id and shown name together, so that the two can't drift apart. Slots 0 to 3 are extended
// subjects and later ones exam lines: slot 6 is examPanel->lines[2]. The slot isn't range-checked;
// it must be below kSubjectSlotCount.
void TPOcenyDodDane::SetSubject(int slot, long id, const wxString& name)
{
    subjectIds[slot] = id;
    wxTextCtrl* text = slot < kExtendedSubjectCount ? extendedSubject[slot]
                                                    : examPanel->lines[slot - kExtendedSubjectCount].subject;
    text->SetValue(name);
}

// The control may be null, in which case only the message appears; Validate uses this for a
// finding that has no field of its own.
void TPOcenyDodDane::FocusAndTell(wxWindow* control, const wxString& message)
{
    if (control != nullptr)
        control->SetFocus();
    wxMessageBox(message, _(L"Błąd"), wxOK | wxICON_EXCLAMATION, this);
}

// Takes a snapshot of the entered values, so the checks need no windows. Later changes in the form
// don't reach a copy already taken.
TCertificateEntries TPOcenyDodDane::Entries() const
{
    TCertificateEntries e;
    for (int i = 0; i < 3; ++i)
    {
        e.extraName[i] = extraName[i]->GetValue();
        e.extraGrade[i] = extraGrade[i]->GetValue();
        e.otherName[i] = otherName[i]->GetValue();
        e.otherGrade[i] = otherGrade[i]->GetValue();
    }
    e.hoursTotal = hoursTotal->GetEnteredText();
    e.hoursUnexcused = hoursUnexcused->GetEnteredText();
    e.examLines = examPanel->LineTexts();
    e.resolutionDate = resolutionDate->GetEnteredText();
    e.resolutionResult = resolutionResult->GetValue();
    // The braces fill the struct by position: type id, number, body, name. The planned box isn't
    // passed on, so the checks can't depend on it.
    for (int q = 0; q < 2; ++q)
        e.qualification[q] = {qualification[q].type->GetSelectedId(), qualification[q].number->GetValue(),
                              qualification[q].body->GetValue(), qualification[q].name->GetValue()};
    return e;
}

// Exams are counted from 1 here, while the array and the check function count from 0. A passing
// exam returns true without a message.
bool TPOcenyDodDane::ValidateQualificationExam(int n)
{
    const int q = n - 1;
    const TCertificateFinding finding = CheckQualificationExam(Entries().qualification[q], q);
    if (!finding.Failed())
        return true;
    // The name field is the fallback: any finding that concerns neither type nor number puts the
    // focus there.
    wxWindow* focus = finding.input == TCertificateInput::QualificationType
                          ? static_cast<wxWindow*>(qualification[q].type)
                      : finding.input == TCertificateInput::QualificationNumber ? qualification[q].number
                                                                                : qualification[q].name;
    FocusAndTell(focus, finding.message);
    return false;
}

// Reports one problem at a time: the check returns a single finding, and the next one shows up
// only when the user tries again.
bool TPOcenyDodDane::Validate()
{
    const TCertificateFinding finding = CheckCertificateEntries(Entries());
    if (!finding.Failed())
        return true;
    const int i = finding.index;
    // Findings that have a checker with its own message are handed over here; the second switch
    // below deals with those that only need a focus and the finding's text.
    switch (finding.input)
    {
    case TCertificateInput::ExamLine:
        // The exam panel shows its own message.
        return examPanel->CheckComplete();
    case TCertificateInput::QualificationType:
    case TCertificateInput::QualificationNumber:
    case TCertificateInput::QualificationName:
        // The finding's index counts from 0 and the method from 1, so index 1 becomes exam 2 and
        // ends at qualification[1].
        return ValidateQualificationExam(i + 1);
    default:
        break;
    }
    wxWindow* focus = nullptr;
    switch (finding.input)
    {
    case TCertificateInput::ExtraGrade:
        focus = extraGrade[i];
        break;
    case TCertificateInput::ExtraName:
        focus = extraName[i];
        break;
    case TCertificateInput::OtherGrade:
        focus = otherGrade[i];
        break;
    case TCertificateInput::OtherName:
        focus = otherName[i];
        break;
    case TCertificateInput::HoursTotal:
        focus = hoursTotal;
        break;
    case TCertificateInput::HoursUnexcused:
        focus = hoursUnexcused;
        break;
    case TCertificateInput::ResolutionResult:
        focus = resolutionResult;
        break;
    case TCertificateInput::ResolutionDate:
        focus = resolutionDate;
        break;
    // Only the date field is borrowed from the exam panel; the message is shown by the form,
    // unlike an ExamLine finding.
    case TCertificateInput::ExamDate:
        focus = examPanel->lines[i].date;
        break;
    default:
        break;
    }
    FocusAndTell(focus, finding.message);
    return false;
}
} // namespace szk
