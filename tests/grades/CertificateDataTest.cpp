// Certificate additional data: the checks as a table, the exam panel, the
// form's record moved between a per-person row and its controls, and the
// dialogs that host it.
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/XmlHelpers.h"
#include "forms/SubjectPickerHook.h"
#include "grades/certificate/CertificateDataChecks.h"
#include "grades/certificate/TFOcenaOpis.h"
#include "grades/certificate/TFOcenyDaneDodLista.h"
#include "grades/certificate/TFOcenyDodDane.h"
#include "grades/certificate/TFOcenyWypelnij.h"
#include "grades/certificate/TPOcenyDodDane.h"
#include "grades/certificate/TPOcenyEgzamin.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/WholeTexts.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace certificatedatatest
{
// Each case fills some entries and names the first rule that must fail.
struct CheckCase
{
    // Printed through SCOPED_TRACE, so a failure names the case it came from.
    const char* what;
    // Receives entries fresh from their default constructor and sets just the fields the case is
    // about.
    std::function<void(TCertificateEntries&)> fill;
    TCertificateInput input;
    // Counts from 0, while the messages count from 1: index 1 goes with "(linia 2)". It is not
    // compared when no rule is expected to fail.
    int index;
    // Only the start of the message is compared, so its remaining words can change without
    // touching the table.
    const wchar_t* messageStart;
};

// Runs CheckCertificateEntries over a table of filled forms. Some cases break two rules or two
// lines at once, which pins down the order of the checks as well as the checks themselves.
TEST(CertificateChecks, FirstFailingRuleInOrder)
{
    // Days are read in the operator's format.
    SessionDatesScope dates("yyyy-mm-dd", "2025-06-15");
    // A case that expects None must pass all the rules. Any other case must report the stated
    // input, index and message start, so adding a rule ahead of the existing ones can change which
    // finding is expected here.
    const std::vector<CheckCase> cases = {
        {"empty form", [](TCertificateEntries&) {}, TCertificateInput::None, 0, L""},
        {"grade of row 2 without name, name of row 3 without grade: row 3 first",
         [](TCertificateEntries& e)
         {
             // Row 2 has a grade without a name and row 3 a name without a grade. The finding is
             // for row 3, so the search for names lacking a grade covers all rows before the
             // search for grades lacking a name begins.
             e.extraGrade[1] = "4 - dobry";
             e.extraName[2] = "Chór";
         },
         TCertificateInput::ExtraGrade, 2, L"Jeśli wypełnione jest pole dotyczące dodatkowych"},
        {"extra grade alone", [](TCertificateEntries& e) { e.extraGrade[0] = "Uczestniczył"; },
         TCertificateInput::ExtraName, 0, L"Jeśli wypełnione jest pole dotyczące oceny za dodatkowe"},
        {"other name alone", [](TCertificateEntries& e) { e.otherName[1] = "Szachy"; },
         TCertificateInput::OtherGrade, 1, L"Jeśli wypełnione jest pole dotyczące innych"},
        {"other grade alone (a blank counts as filled)",
         [](TCertificateEntries& e) { e.otherGrade[2] = " "; }, TCertificateInput::OtherName, 2,
         L"Jeśli wypełnione jest pole dotyczące oceny za inne"},
        {"unexcused with empty total", [](TCertificateEntries& e) { e.hoursUnexcused = "5"; },
         TCertificateInput::HoursUnexcused, 0,
         L"Liczba godzin opuszczonych nieusprawiedliwionych nie może być większa"},
        {"10 of 10 pass",
         [](TCertificateEntries& e)
         {
             // Equal numbers are the limit that still passes: unexcused hours are part of the
             // total, and 10 is not greater than 10.
             e.hoursTotal = "10";
             e.hoursUnexcused = "10";
         },
         TCertificateInput::None, 0, L""},
        {"11 of 10 fail",
         [](TCertificateEntries& e)
         {
             // One hour over the limit. The finding points at the unexcused hours and not at the
             // total.
             e.hoursTotal = "10";
             e.hoursUnexcused = "11";
         },
         TCertificateInput::HoursUnexcused, 0,
         L"Liczba godzin opuszczonych nieusprawiedliwionych nie może być większa"},
        {"lines 2 and 5 incomplete: line 2 reported",
         [](TCertificateEntries& e)
         {
             // Two lines have a single field filled: index 1 has just its date and index 4 just
             // its type. The lower line is reported, as index 1 with "linia 2" in the text.
             e.examLines[1][3] = "01-02-2025";
             e.examLines[4][0] = "Poprawkowy";
         },
         TCertificateInput::ExamLine, 1, L"Dane dotyczące egzaminu muszą być kompletne (linia 2)"},
        {"complete exam line passes",
         [](TCertificateEntries& e) {
             // The four fields of an exam line are type, subject, grade and date, in that order.
             // The date follows the format set at the top of the test.
             e.examLines[0] = {"Poprawkowy", "Matematyka", "3 - dostateczny", "2025-08-28"};
         },
         TCertificateInput::None, 0, L""},
        {"exam on a day February has not",
         [](TCertificateEntries& e) {
             // All four fields are filled, so the completeness rule is met and the date itself is
             // judged. 2027 is not a leap year, so its February ends on the 28th. Index 2 is shown
             // as "linia 3".
             e.examLines[2] = {"Poprawkowy", "Matematyka", "3 - dostateczny", "2027-02-29"};
         },
         TCertificateInput::ExamDate, 2, L"Niepoprawna data egzaminu (linia 3)"},
        {"resolution on a day that does not exist",
         [](TCertificateEntries& e)
         {
             // The result is filled in beside the date so that the rules asking for both are met,
             // leaving the impossible day as the one thing to report.
             e.resolutionDate = "2026-02-31";
             e.resolutionResult = "Promowany";
         },
         TCertificateInput::ResolutionDate, 0, L"Niepoprawna data uchwały rady pedagogicznej"},
        {"resolution date alone", [](TCertificateEntries& e) { e.resolutionDate = "20-06-2025"; },
         TCertificateInput::ResolutionResult, 0, L"Jeśli wypełnione jest pole uchwały"},
        {"resolution result alone", [](TCertificateEntries& e) { e.resolutionResult = "Promowany"; },
         TCertificateInput::ResolutionDate, 0, L"Jeśli wypełnione jest pole dotyczące wyniku uchwały"},
        {"qualification 2 body without type", [](TCertificateEntries& e) { e.qualification[1].body = "OKE"; },
         TCertificateInput::QualificationType, 1, L"Należy podać typ egzaminu kwalifikacyjnego (2)"},
        {"type 1 with number, no name",
         [](TCertificateEntries& e) {
             // The fields are type, number, body and name. Type 1 needs both number and name; here
             // the name is missing, yet the finding points at the number field, which stands for
             // the incomplete group.
             e.qualification[0] = {1, "123", "", ""};
         },
         TCertificateInput::QualificationNumber, 0,
         L"Dane dotyczące egzaminu kwalifikacyjnego (1) muszą być kompletne"},
        {"type 2 with name, no number",
         [](TCertificateEntries& e) {
             // The mirror of the case above with type 2: the name is there and the number is
             // missing. The reported input is the same.
             e.qualification[0] = {2, "", "", "EE.08"};
         },
         TCertificateInput::QualificationNumber, 0, L"Dane dotyczące egzaminu kwalifikacyjnego (1)"},
        {"type 1 with number and name, no body",
         [](TCertificateEntries& e) {
             // The body may stay empty for type 1 once number and name are given.
             e.qualification[0] = {1, "1", "", "N"};
         },
         TCertificateInput::None, 0, L""},
        {"type 3 without name",
         [](TCertificateEntries& e) {
             // Type 3 needs a name but no number, so the finding is QualificationName and not the
             // general one about incomplete data.
             e.qualification[0] = {3, "", "", ""};
         },
         TCertificateInput::QualificationName, 0, L"Należy podać nazwę egzaminu kwalifikacyjnego (1)"},
        {"type 3 with a body",
         [](TCertificateEntries& e) {
             // The name is given, so the rule above is met. What fails is the body, which type 3
             // must not have; the finding still points at the number field.
             e.qualification[1] = {3, "", "OKE", "N"};
         },
         TCertificateInput::QualificationNumber, 1, L"Jeśli słuchacz nie przystąpił do egzaminu"},
        {"exemption with name only",
         [](TCertificateEntries& e) {
             // Type 6 is content with a name: neither number nor body is asked for.
             e.qualification[1] = {6, "", "", "N"};
         },
         TCertificateInput::None, 0, L""},
    };
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so nothing filled in by one case reaches the next.
        TCertificateEntries entries;
        c.fill(entries);
        const TCertificateFinding finding = CheckCertificateEntries(entries);
        EXPECT_EQ(finding.input, c.input);
        // With None there is no finding to describe, so index and message are compared only for
        // failing cases.
        if (c.input != TCertificateInput::None)
        {
            EXPECT_EQ(finding.index, c.index);
            EXPECT_TRUE(finding.message.StartsWith(c.messageStart)) << finding.message;
        }
    }
}

// The per-person rows as LISTA_ROZW answers them: ID_KLIENT, FREKWENCJA and
// the record's attributes.
const char* const kRowColumns[] = {"ID_KLIENT",
                                   "FREKWENCJA",
                                   "SPRAWOWANIE",
                                   "PRZEDM_ROZSZ1",
                                   "ID_PRZEDM_ROZSZ1",
                                   "PRZEDM_ROZSZ2",
                                   "ID_PRZEDM_ROZSZ2",
                                   "PRZEDM_ROZSZ3",
                                   "ID_PRZEDM_ROZSZ3",
                                   "PRZEDM_ROZSZ4",
                                   "ID_PRZEDM_ROZSZ4",
                                   "ZAJECIA_DOD1",
                                   "OCENA_ZAJECIA_DOD1",
                                   "ZAJECIA_DOD2",
                                   "OCENA_ZAJECIA_DOD2",
                                   "ZAJECIA_DOD3",
                                   "OCENA_ZAJECIA_DOD3",
                                   "ZAJECIA_INNE1",
                                   "OCENA_ZAJECIA_INNE1",
                                   "ZAJECIA_INNE2",
                                   "OCENA_ZAJECIA_INNE2",
                                   "ZAJECIA_INNE3",
                                   "OCENA_ZAJECIA_INNE3",
                                   "IND_PROGRAM1",
                                   "IND_PROGRAM2",
                                   "IND_PROGRAM3",
                                   "OSIAGNIECIA1",
                                   "OSIAGNIECIA2",
                                   "OSIAGNIECIA3",
                                   "GODZ_OPUSZCZONE",
                                   "GODZ_OPUSZONE_NIEUSPRAW",
                                   "ID_PRZEDM_EGZAMIN",
                                   "PRZEDM_EGZAMIN",
                                   "EGZAMIN_TYP",
                                   "EGZAMIN_OCENA",
                                   "EGZAMIN_DATA",
                                   "ID_PRZEDM_EGZAMIN1",
                                   "PRZEDM_EGZAMIN1",
                                   "EGZAMIN_TYP1",
                                   "EGZAMIN_OCENA1",
                                   "EGZAMIN_DATA1",
                                   "ID_PRZEDM_EGZAMIN2",
                                   "PRZEDM_EGZAMIN2",
                                   "EGZAMIN_TYP2",
                                   "EGZAMIN_OCENA2",
                                   "EGZAMIN_DATA2",
                                   "ID_PRZEDM_EGZAMIN3",
                                   "PRZEDM_EGZAMIN3",
                                   "EGZAMIN_TYP3",
                                   "EGZAMIN_OCENA3",
                                   "EGZAMIN_DATA3",
                                   "ID_PRZEDM_EGZAMIN4",
                                   "PRZEDM_EGZAMIN4",
                                   "EGZAMIN_TYP4",
                                   "EGZAMIN_OCENA4",
                                   "EGZAMIN_DATA4",
                                   "ID_PRZEDM_EGZAMIN5",
                                   "PRZEDM_EGZAMIN5",
                                   "EGZAMIN_TYP5",
                                   "EGZAMIN_OCENA5",
                                   "EGZAMIN_DATA5",
                                   "UCHWALA_DATA",
                                   "UCHWALA_PROMOWANY",
                                   "EGZAMIN_KWAL_TYP",
                                   "EGZAMIN_KWAL_NR_SWIAD",
                                   "EGZAMIN_KWAL_ORGAN",
                                   "EGZAMIN_KWAL_NAZWA",
                                   "EGZAMIN_KWAL_JEST",
                                   "EGZAMIN_KWAL_TYP1",
                                   "EGZAMIN_KWAL_NR_SWIAD1",
                                   "EGZAMIN_KWAL_ORGAN1",
                                   "EGZAMIN_KWAL_NAZWA1",
                                   "EGZAMIN_KWAL_JEST1",
                                   "EGZAMIN_8_KLASA"};

// A table of those columns with one row per map (missing cells empty).
wxString RowsAnswer(const std::vector<std::map<wxString, wxString>>& rows)
{
    // Builds the table answer as text. Header and cells both walk kRowColumns, so a cell lands
    // under its own column whatever the order in the map. A key that is not in kRowColumns is
    // dropped without notice, so a misspelt name in a test reads as an empty cell.
    wxString text =
        wxString::Format("<PAR ROWS=\"%zu\" COLS=\"%zu\"/><DESC>", rows.size(), std::size(kRowColumns));
    for (const char* name : kRowColumns)
        text << "<td type=\"1\">" << name << "</td>";
    text << "</DESC><TABLE>";
    for (const auto& row : rows)
    {
        text << "<tr>";
        for (const char* name : kRowColumns)
        {
            // A column the map lacks still gets its empty cell; leaving it out would shift the
            // later values of that row under the wrong headers. Values are escaped because they
            // are placed inside XML.
            auto at = row.find(name);
            text << "<td>" << (at == row.end() ? wxString() : XmlEscape(at->second)) << "</td>";
        }
        text << "</tr>";
    }
    return OkData(text + "</TABLE>");
}

// "Ok" pressed on a dialog that is not shown: what it does before it would close.
void PressOk(wxWindow& dialog)
{
    // A hand-made event has no source, so the button is set as its object, as in a real click.
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    press.SetEventObject(dialog.FindWindow(wxID_OK));
    // Sending it to the button's own handler lets it travel up to the dialog as command events do.
    // ProcessEvent returns after the handlers have run, so the caller can check their effects at
    // once. The dialog must have a wxID_OK button, or FindWindow gives null.
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
}

// Fixture that answers the engine's commands from a script. LoadRows puts rows into table, NewForm
// makes a form under frame, and the tests then read table to see what the form or dialog wrote.
class CertificateFormTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "forma"); }
    // Runs before the fixture's members are destroyed, so forms and dialogs under the frame are
    // gone while the table they were given still exists.
    void TearDown() override { delete frame; }

    // Loads the rows through a query, as an answer from the engine would arrive, and attaches them
    // to table. The ASSERT inside leaves only this function; the calling test goes on.
    void LoadRows(const std::vector<std::map<wxString, wxString>>& rows)
    {
        // The answer must be registered before Execute asks for it.
        engine.Expect("LISTA_ROZW", RowsAnswer(rows));
        ASSERT_TRUE(query.Execute("<OCENA_LISTA TYP_AKCJI=\"LISTA_ROZW\" ID_KL_LISTA=\"1\"/>"));
        table.AttachQuery(query);
        table.SetSort(wxString());
        table.First();
    }
    // The frame owns the form, so tests do not delete the result. The list type is set before any
    // row is loaded.
    TPOcenyDodDane* NewForm(int listType)
    {
        auto* form = new TPOcenyDodDane(frame);
        form->SetListType(listType);
        return form;
    }

    // The order of these members matters. They are destroyed from the last to the first, so table
    // goes before the query it is attached to, and scoped, which refers to engine, goes before
    // engine.
    ScriptedEngine engine;
    ScopedMainEngine scoped{engine};
    TEngineQuery query;
    TEngineRecordset table;
    wxFrame* frame = nullptr;
};

// Takes one well-filled row through the form and back, checking the controls in between. Values
// the form leaves alone must return as they were; dates return in the operator's format.
TEST_F(CertificateFormTest, RowLoadsAndStoresEveryAttributeDatesInOperatorFormat)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-06-2025");
    LoadRows({{{"ID_KLIENT", "7"},
               {"SPRAWOWANIE", "2"},
               {"PRZEDM_ROZSZ1", "Fizyka"},
               {"ID_PRZEDM_ROZSZ1", "0"},
               {"ZAJECIA_DOD1", "Chór"},
               {"OCENA_ZAJECIA_DOD1", "102"},
               {"ZAJECIA_INNE1", "Szachy"},
               {"OCENA_ZAJECIA_INNE1", "wybitny"},
               {"GODZ_OPUSZCZONE", "12"},
               {"GODZ_OPUSZONE_NIEUSPRAW", "3"},
               {"ID_PRZEDM_EGZAMIN", "41"},
               {"PRZEDM_EGZAMIN", "Matematyka"},
               {"EGZAMIN_TYP", "1"},
               {"EGZAMIN_OCENA", "3"},
               {"EGZAMIN_DATA", "2025-08-28"},
               {"ID_PRZEDM_EGZAMIN2", "0"},
               {"PRZEDM_EGZAMIN2", "Stara nazwa"},
               {"UCHWALA_DATA", "20-06-2025"},
               {"UCHWALA_PROMOWANY", "5"},
               {"EGZAMIN_KWAL_TYP1", "Egzamin zawodowy"},
               {"EGZAMIN_KWAL_NR_SWIAD1", "A/1"},
               {"EGZAMIN_KWAL_NAZWA1", "EE.08"},
               {"EGZAMIN_KWAL_JEST1", "1"},
               {"EGZAMIN_8_KLASA", "87%"}}});
    TPOcenyDodDane* form = NewForm(1);
    // Loading reads the row the table stands on; LoadRows left it at the first.
    form->LoadFromRow(table);
    // "Sprawowanie" and the other drop-downs are as high as their text.
    EXPECT_EQ(LowDropDowns(form), std::vector<std::string>{});

    EXPECT_EQ(form->behaviour->GetSelection(), 2);
    EXPECT_EQ(form->extendedSubject[0]->GetValue(), "Fizyka"); // shown whatever its id
    EXPECT_EQ(form->extraGrade[0]->GetValue(), L"Uczestniczył");
    EXPECT_EQ(form->otherGrade[0]->GetValue(), "wybitny");
    EXPECT_EQ(form->examPanel->lines[0].subject->GetValue(), "Matematyka");
    EXPECT_EQ(form->examPanel->lines[2].subject->GetValue(), ""); // id 0: the name is not taken
    EXPECT_EQ(form->examPanel->lines[0].date->GetEnteredText(), "28-08-2025");
    EXPECT_EQ(form->resolutionResult->GetSelectedId(), 5);
    EXPECT_EQ(form->qualification[1].type->GetSelectedId(), 1);
    EXPECT_TRUE(form->qualification[1].planned->GetValue());
    EXPECT_FALSE(form->qualification[0].planned->GetValue());
    EXPECT_TRUE(form->Validate());

    form->StoreToRecord();
    // Puts the table on the pupil's row, because GetField below reads the current row.
    table.LocateSorted("ID_KLIENT", "7");
    // Besides values that return unchanged, this lists what the form normalises: the exam date
    // comes back as 28-08-2025, a grade not chosen as 0, and an unticked box as 0. Attributes the
    // row left empty are therefore not all empty after storing.
    const std::map<wxString, wxString> stored = {
        {"SPRAWOWANIE", "2"},           {"ID_PRZEDM_ROZSZ1", "0"},
        {"PRZEDM_ROZSZ1", "Fizyka"},    {"OCENA_ZAJECIA_DOD1", "102"},
        {"OCENA_ZAJECIA_DOD2", "0"},    {"OCENA_ZAJECIA_INNE1", "wybitny"},
        {"GODZ_OPUSZCZONE", "12"},      {"ID_PRZEDM_EGZAMIN", "41"},
        {"EGZAMIN_DATA", "28-08-2025"}, {"EGZAMIN_DATA1", ""},
        {"UCHWALA_DATA", "20-06-2025"}, {"UCHWALA_PROMOWANY", "5"},
        {"EGZAMIN_KWAL_TYP", ""},       {"EGZAMIN_KWAL_TYP1", "Egzamin zawodowy"},
        {"EGZAMIN_KWAL_JEST", "0"},     {"EGZAMIN_KWAL_JEST1", "1"},
        {"EGZAMIN_8_KLASA", "87%"}};
    for (const auto& [name, value] : stored)
        EXPECT_EQ(table.GetField(name), value) << name;
}

// The stored text and the operator's format differ: the row says 20-06-2025 and the session wants
// the year first. The date is recognised, shown as 2025-06-20, and stored back that way, so saving
// rewrites the text though the day is the same.
TEST_F(CertificateFormTest, DatesStoredInOneFormatReadInTheOther)
{
    SessionDatesScope dates("yyyy-mm-dd", "2025-06-15");
    LoadRows({{{"ID_KLIENT", "7"}, {"UCHWALA_DATA", "20-06-2025"}, {"UCHWALA_PROMOWANY", "1"}}});
    TPOcenyDodDane* form = NewForm(1);
    form->LoadFromRow(table);
    EXPECT_EQ(form->resolutionDate->GetEnteredText(), "2025-06-20");
    form->StoreToRecord();
    EXPECT_EQ(table.GetField("UCHWALA_DATA"), "2025-06-20");
}

// Separates two states that look alike: a form nobody loaded stores behaviour -1, while a form
// loaded from a row with an empty behaviour selects entry 0 and stores 0.
TEST_F(CertificateFormTest, EmptyBehaviourAndUnchosenSubjects)
{
    LoadRows({{{"ID_KLIENT", "7"}}});
    TPOcenyDodDane* fresh = NewForm(1);
    // Attaching gives the form a place to store to without reading the row, so its controls keep
    // their initial state.
    fresh->AttachRowSet(table);
    table.LocateSorted("ID_KLIENT", "7");
    // Behaviour has no selection here, and that is stored as -1.
    fresh->StoreToRecord();
    EXPECT_EQ(table.GetField("SPRAWOWANIE"), "-1");
    // Subjects not chosen are stored as id 0. The names sample the first and last of both groups;
    // the first exam line has no number in its attribute.
    for (const char* id : {"ID_PRZEDM_ROZSZ1", "ID_PRZEDM_ROZSZ4", "ID_PRZEDM_EGZAMIN", "ID_PRZEDM_EGZAMIN5"})
        EXPECT_EQ(table.GetField(id), "0") << id;

    TPOcenyDodDane* loaded = NewForm(1);
    loaded->LoadFromRow(table);
    table.LocateSorted("ID_KLIENT", "7");
    // Replaces the -1 that the first form stored. Without this, the second load would read -1
    // again and not an empty value.
    table.SetField(table.GetCurrentRow(), "SPRAWOWANIE", "");
    // The same form is loaded a second time, so the load must also replace what the earlier one
    // had set.
    loaded->LoadFromRow(table);
    EXPECT_EQ(loaded->behaviour->GetSelection(), 0);
    loaded->StoreToRecord();
    EXPECT_EQ(table.GetField("SPRAWOWANIE"), "0");
}

// For several list types, checks which resolution results are offered and which sections are
// visible.
TEST_F(CertificateFormTest, ListTypeHidesSectionsAndSetsResolutions)
{
    struct Case
    {
        // 0 stands for a form on which SetListType was not called, so that case tests the initial
        // state.
        int type;
        // Compared as a whole, so the order of the entries counts as well as their ids.
        std::vector<long> ids;
        bool extendedShown, hoursShown, examsShown, qualification1Shown;
    };
    // Types 0 and 2 offer the single entry 0 and show all sections. Type 1 offers 0 to 6 and hides
    // the extended subjects. Type 4 stops at 4 and hides hours, exams and the first qualification.
    // Type 6 skips 1, 2 and 5 and hides the extended subjects.
    for (const Case& c : {Case{0, {0}, true, true, true, true}, Case{2, {0}, true, true, true, true},
                          Case{1, {0, 1, 2, 3, 4, 5, 6}, false, true, true, true},
                          Case{4, {0, 1, 2, 3, 4}, true, false, false, false},
                          Case{6, {0, 3, 4, 6}, false, true, true, true}})
    {
        SCOPED_TRACE(c.type);
        auto* form = new TPOcenyDodDane(frame);
        if (c.type != 0)
            form->SetListType(c.type);
        std::vector<long> ids;
        for (unsigned i = 0; i < form->resolutionResult->GetCount(); ++i)
            ids.push_back(form->resolutionResult->IdAt(int(i)));
        EXPECT_EQ(ids, c.ids);
        // IsShown reports a window's own flag and ignores its parents, so this works although the
        // frame is not shown.
        EXPECT_EQ(form->sections[TPOcenyDodDane::SectionExtended]->IsShown(), c.extendedShown);
        EXPECT_EQ(form->sections[TPOcenyDodDane::SectionHours]->IsShown(), c.hoursShown);
        EXPECT_EQ(form->examPanel->IsShown(), c.examsShown);
        EXPECT_EQ(form->sections[TPOcenyDodDane::SectionQualification1]->IsShown(), c.qualification1Shown);
        // Expected for all the listed types, including type 4, which hides the first
        // qualification; that is why it is no field of the table.
        EXPECT_TRUE(form->sections[TPOcenyDodDane::SectionQualification2]->IsShown());
        // Forms would otherwise gather under the frame until TearDown.
        form->Destroy();
    }
}

// One form filled for several pupils. What was entered is written to the ticked pupils' rows, what
// was left empty keeps their own values, and a ticked pupil without a row gets one.
TEST_F(CertificateFormTest, SerialAssignmentWritesOnlyEnteredValuesAndAppendsRows)
{
    // Only pupil 7 has a row. Its activity will be overwritten, while its behaviour and
    // planned-exam flag must survive.
    LoadRows(
        {{{"ID_KLIENT", "7"}, {"ZAJECIA_DOD1", "Stare"}, {"SPRAWOWANIE", "3"}, {"EGZAMIN_KWAL_JEST", "1"}}});
    // A second scripted answer, for the persons list. Pupil 8 is in it but not in the rows above,
    // so the dialog has to append a row for that pupil.
    engine.Expect(
        "OSOBY",
        OkData("<PAR ROWS=\"2\" COLS=\"3\"/><DESC><td type=\"3\">ID_KLIENT</td><td type=\"1\">NAZWISKO</td>"
               "<td type=\"1\">IMIE</td></DESC><TABLE><tr><td>7</td><td>Lis</td><td>Ewa</td></tr>"
               "<tr><td>8</td><td>Nowak</td><td>Jan</td></tr></TABLE>"));
    TEngineQuery personQuery;
    ASSERT_TRUE(personQuery.Execute("<OSOBY/>"));
    TEngineRecordset personTable;
    personTable.AttachQuery(personQuery);

    auto* dialog = new TFOcenyDaneDodLista(frame);
    // The first table receives the record data and the second supplies the persons to tick; the
    // last argument is the list type.
    dialog->SetData(table, personTable, 1);
    ASSERT_EQ(dialog->persons->GetItemCount(), 2);
    // Column 1 is a running number from 1, so the item at index 1 shows 2. The surname follows in
    // column 2.
    EXPECT_EQ(dialog->persons->GetItemText(1, 1), "2");
    EXPECT_EQ(dialog->persons->GetItemText(1, 2), "Nowak");
    // Nobody ticked: refused, the dialog stays.
    wxTEST_DIALOG(PressOk(*dialog), BoxStartingWith(L"Nie zaznaczono żadnej osoby na liście"));
    // A name with its grade, as one pupil's dialog asks them.
    dialog->form->extraName[0]->SetValue("Chór");
    // Chosen by id, and the id is what the row stores: 102 is read back below.
    dialog->form->extraGrade[0]->SelectId(102);
    dialog->persons->CheckAll(true);
    EXPECT_TRUE(dialog->Accept());

    // The entered activity replaces the old one, while behaviour 3 stays, because nothing was
    // chosen for it in the form.
    ASSERT_TRUE(table.LocateSorted("ID_KLIENT", "7"));
    EXPECT_EQ(table.GetField("ZAJECIA_DOD1"), L"Chór");
    EXPECT_EQ(table.GetField("OCENA_ZAJECIA_DOD1"), "102");
    EXPECT_EQ(table.GetField("SPRAWOWANIE"), "3");
    // An unticked planned-exam box leaves each pupil's own flag.
    EXPECT_EQ(table.GetField("EGZAMIN_KWAL_JEST"), "1");
    // Finding pupil 8 at all proves the row was appended. Its behaviour is empty and not -1, so
    // fields left alone are not written to new rows either.
    ASSERT_TRUE(table.LocateSorted("ID_KLIENT", "8"));
    EXPECT_EQ(table.GetField("ZAJECIA_DOD1"), L"Chór");
    EXPECT_EQ(table.GetField("SPRAWOWANIE"), "");
    EXPECT_EQ(table.GetField("EGZAMIN_KWAL_JEST1"), "");

    // The checks of one pupil's dialog: nothing is written while one fails.
    dialog->form->extraName[0]->SetValue(L"Orkiestra");
    // 9 unexcused hours against a total of 5 break the hours rule, while the new activity name is
    // waiting to be stored.
    dialog->form->hoursTotal->SetValue("5");
    dialog->form->hoursUnexcused->SetValue("9");
    wxTEST_DIALOG(PressOk(*dialog),
                  BoxStartingWith(L"Liczba godzin opuszczonych nieusprawiedliwionych nie może być większa"));
    // Both rows held the earlier name, so this comparison holds whichever of them the table stands
    // on.
    EXPECT_EQ(table.GetField("ZAJECIA_DOD1"), L"Chór");
    // With the unexcused hours cleared, a total on its own passes the check.
    dialog->form->hoursUnexcused->SetValue("");
    // A ticked box does count as entered, unlike an unticked one, so this flag must reach both
    // pupils.
    dialog->form->qualification[1].planned->SetValue(true);
    EXPECT_TRUE(dialog->Accept());
    for (const char* id : {"7", "8"})
    {
        ASSERT_TRUE(table.LocateSorted("ID_KLIENT", id));
        EXPECT_EQ(table.GetField("ZAJECIA_DOD1"), L"Orkiestra") << id;
        EXPECT_EQ(table.GetField("EGZAMIN_KWAL_JEST1"), "1") << id;
    }
    dialog->Destroy();
}

// The dialog for one pupil: two refused attempts must leave the row as it was, and the corrected
// entries are then stored.
TEST_F(CertificateFormTest, OneDialogChecksBeforeItStores)
{
    SessionDatesScope dates("dd-mm-yyyy", "15-06-2025");
    LoadRows({{{"ID_KLIENT", "7"}}});
    table.LocateSorted("ID_KLIENT", "7");
    auto* dialog = new TFOcenyDodDane(frame);
    dialog->SetData(table, 1);
    // Index 3 is "linia 4" in the message. A date without type, subject and grade makes the line
    // incomplete.
    dialog->form->examPanel->lines[3].date->SetValue("01-02-2025");
    // Correct in itself and unrelated to the failing fields, this value is the marker: as long as
    // the table does not have it, nothing was stored.
    dialog->form->eighthGrade->SetValue("90%");
    wxTEST_DIALOG(PressOk(*dialog),
                  BoxStartingWith(L"Dane dotyczące egzaminu muszą być kompletne (linia 4)"));
    EXPECT_EQ(table.GetField("EGZAMIN_8_KLASA"), "");
    // Emptying the date makes the line blank again, which is allowed, so the next attempt can get
    // as far as the resolution date.
    dialog->form->examPanel->lines[3].date->SetValue("");
    // A day typed that the month has not.
    dialog->form->resolutionDate->SetValue("31-02-2026");
    // A result is needed beside the date. Without it the rule that asks for both would be the one
    // to fail, and not the one about the day.
    dialog->form->resolutionResult->SetSelection(1);
    wxTEST_DIALOG(PressOk(*dialog), BoxStartingWith(L"Niepoprawna data uchwały rady pedagogicznej"));
    EXPECT_EQ(table.GetField("EGZAMIN_8_KLASA"), "");
    // The last day of February in 2026, so the date is now valid and all the entries pass.
    dialog->form->resolutionDate->SetValue("28-02-2026");
    EXPECT_TRUE(dialog->Accept());
    EXPECT_EQ(table.GetField("EGZAMIN_8_KLASA"), "90%");
    dialog->Destroy();
}

// "Wybierz" cancelled: the subject chosen before stays, name and id.
TEST_F(CertificateFormTest, CancelledSubjectChoiceKeepsTheSubject)
{
    LoadRows({{{"ID_KLIENT", "7"}, {"PRZEDM_ROZSZ1", "Fizyka"}, {"ID_PRZEDM_ROZSZ1", "12"}}});
    TPOcenyDodDane* form = NewForm(0);
    form->LoadFromRow(table);
    // The picker hook is shared beyond this test, so its present function is kept and put back
    // afterwards.
    const auto savedPicker = SubjectPickerHook().Get();
    SubjectPickerHook().Set([](wxWindow*) { return 0L; });
    wxCommandEvent press(wxEVT_BUTTON, 1);
    press.SetEventObject(form);
    // The press is handled before this call returns, so the hook can be restored right after it
    // and ahead of the checks.
    form->ProcessWindowEvent(press);
    SubjectPickerHook().Set(savedPicker);
    EXPECT_EQ(form->extendedSubject[0]->GetValue(), "Fizyka");
    // The name is visible in the control, but the id is not, so it is checked by storing: an id
    // reset to 0 by the cancelled choice would show up here.
    form->StoreToRecord();
    EXPECT_EQ(table.GetField("ID_PRZEDM_ROZSZ1"), "12");
    EXPECT_EQ(table.GetField("PRZEDM_ROZSZ1"), "Fizyka");
}

TEST_F(CertificateFormTest, SmallDialogs)
{
    TFOcenaOpis description(frame);
    // The text is cut to 250 characters, so 300 go in and 250 come out.
    description.SetText(wxString('a', 300));
    EXPECT_EQ(description.GetText().length(), 250u);

    TFOcenyWypelnij fill(frame);
    // Both actions start ticked and the restriction to selected pupils does not, so pressing Ok
    // without changes means everything for everybody listed.
    EXPECT_TRUE(fill.GetGrades());
    EXPECT_TRUE(fill.GetExtraData());
    EXPECT_FALSE(fill.GetSelectedOnly());
    // With both actions off there is nothing to do, and Ok must answer with a message.
    fill.grades->SetValue(false);
    fill.extraData->SetValue(false);
    wxTEST_DIALOG(PressOk(fill), BoxStartingWith(L"Nie została wybrana żadna akcja"));
}

// Read-only treats the two kinds of picker differently: buttons for extended subjects disappear,
// while those of the exam panel stay visible but cannot be pressed.
TEST_F(CertificateFormTest, ReadOnlyHidesPickersKeepsExamButtons)
{
    TPOcenyDodDane* form = NewForm(1);
    form->SetReadOnly();
    for (wxButton* button : form->extendedButton)
        EXPECT_FALSE(button->IsShown());
    EXPECT_TRUE(form->examPanel->subjectButtons[0]->IsShown());
    // IsEnabled is also false when a parent window is disabled, so this holds whether the button
    // or the panel around it was switched off.
    EXPECT_FALSE(form->examPanel->subjectButtons[0]->IsEnabled());
}
} // namespace certificatedatatest
