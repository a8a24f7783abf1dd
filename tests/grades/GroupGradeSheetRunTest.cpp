// The group grade-sheet run from the group's side tree on the real engine:
// the title page printed for the ticked pupils one after another, a pupil
// whose page is already printed refused with the reason, a waiting pupil
// unticked meanwhile passed over, and the run's end told as information.
#include "controls/WindowFit.h"
#include "controls/wxCheckedListCtrl.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/ProgramTempFolder.h"
#include "core/SharedHelpers.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "forms/TFOkresSzkolny.h"
#include "forms/templateprint/TFUstWydrukForm.h"
#include "grades/gradesheet/TGradeSheetSection.h"
#include "grades/sheetrun/TFArkuszOcenGrupa.h"
#include "lists/TPrintToolbar.h"
#include "reports/ReportDocumentHandler.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShippedTemplates.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace group_grade_sheet_run_test
{
// Each section name in this text appears again as a SEKCJA entry in kSheetFields, so a rename has
// to be made in both. SetUp pastes the text unescaped into a CDATA block, which lets it hold tags
// and quotes but not the sequence ]]>.
const char* kSheetText = "{{#sekcja StronaTytulowa}}<RAPORT><POLE x='20' y='20' s='120' w='6'>Arkusz ocen "
                         "{{NAZWISKO}}</POLE></RAPORT>{{/sekcja}}"
                         "{{#sekcja WynikiKlasyfikacjiSemestralnej}}<RAPORT><POLE x='20' y='30' s='120' "
                         "w='6'>Semestr strona {{STRONA}}</POLE></RAPORT>{{/sekcja}}";
const char* kSheetFields =
    "<SEKCJA NAZWA=\"StronaTytulowa\"/><SEKCJA NAZWA=\"WynikiKlasyfikacjiSemestralnej\"/>";

// Gives each test the group "1A" with three pupils, one grade-sheet template with two sections,
// and an open main window. The tests then work through the side tree and the modal dialogs, and
// read the result back from the engine with Elements().
class GroupGradeSheetRunTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // An ASSERT failing inside the base SetUp only returns from that function, so its outcome
        // has to be asked for here. Leaving at this point keeps main null and the configuration
        // closed, and TearDown checks for both.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        RegisterReportWriter();
        config.Open();
        // The operator is global session state, so the old id is kept before it is overwritten and
        // put back in TearDown.
        keptOperator = SessionOperator.id;
        SessionOperator.id = 1;
        // The group comes before the pupils because Pupil() writes this id into each new record.
        group = AddGroupThroughDialog(1, "1A");
        ASSERT_GT(group, 0);
        // Added in alphabetical order, so an index in pupils is also the row in the dialog's list:
        // pupils[1] and row 1 are both Bielska. The tests use the two side by side.
        for (const char* surname : {"Adamska", "Bielska", "Cichy"})
            pupils.push_back(Pupil(surname));
        TEngineQuery query;
        // This test brings its own templates of the kind: the shipped ones go.
        ASSERT_TRUE(DeleteTemplatesOfKind("u.arkusz_ocen"));
        // As the template editor saves a form template of the grade-sheet kind.
        ASSERT_TRUE(query.SetId(
            wxString::Format("<WZORZEC TYP_AKCJI=\"ZAPIS\"><WZORZEC_NOWY NAZWA=\"u.arkusz_ocen\" "
                             "ID_KATEGORIA=\"0\" ID_OPERATOR=\"0\" OPIS=\"Arkusz liceum\" FORMAT=\"4\" "
                             "HISTORIA=\"0\" KOPERTA=\"0\" PARINT1=\"0\" ID_WZORZEC_SER=\"0\" PAPID=\"9\" />"
                             "<TEKST><![CDATA[%s]]></TEKST><POLA><![CDATA[%s]]></POLA>"
                             "<WARUNEK><![CDATA[]]></WARUNEK></WZORZEC>",
                             kSheetText, kSheetFields),
            sheetTemplate));
        // Loaded after the templates were replaced, so that the list in memory holds the new
        // template; the run dialog is later expected to offer exactly one.
        ASSERT_TRUE(LoadTemplateList(TemplateTable, 1));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // The session and the main window are dealt with before the configuration is closed, and
        // the base class, which set up first, tears down last.
        SessionOperator.id = keptOperator;
        if (main)
            CloseTestMainWindow(main);
        // SetUp may have returned before it opened the configuration.
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Saves the person and the client of the group in one transaction and returns the new client's
    // id. It reads the group member, so the group must be set first. The first name is the same
    // for everyone, which is why the labels read "Adamska Ewa" and "Bielska Ewa".
    long Pupil(const char* surname)
    {
        TEngineQuery saved;
        long id = 0;
        EXPECT_TRUE(
            saved.SetId(FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Ewa\"/>"
                                      "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                                      "STATUS=\"1\"/></TRANSAKCJA>",
                                      surname, group),
                        id));
        return id;
    }

    // The pupil's stored grade-sheet elements.
    int Elements(long pupil)
    {
        // The count is asked of the engine and not of the dialog, so it shows what was stored and
        // not what the list's messages say.
        TEngineQuery list;
        EXPECT_TRUE(list.Execute(FormatCommand("<ARKUSZ_OCEN TYP_AKCJI=\"LISTA\" ID_UCZEN=\"%ld\" />", pupil),
                                 false));
        TEngineRecordset rows;
        rows.AttachQuery(list);
        return rows.GetRowCount();
    }

    // The print-position dialog prints into a new PDF file.
    ExpectAnswered<TFUstWydrukForm> PrintToFile()
    {
        // One returned object answers one print dialog. A test therefore lists PrintToFile() as
        // many times as it expects a pupil to be printed.
        return ExpectAnswered<TFUstWydrukForm>(
            [](TFUstWydrukForm& form)
            {
                form.SetOutputFile(ProgramTempFile("arkusz", "pdf"));
                // The print is made directly, and its outcome decides how the dialog closes: only
                // a finished print closes it with OK.
                return form.PrintDirect(form.GetDocument()) == PrintOutcome::Printed ? wxID_OK : wxID_CANCEL;
            });
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long keptOperator = 0;
    long group = 0;
    long sheetTemplate = 0;
    // In the order they were added, Adamska, Bielska, Cichy, which is also the order of the list's
    // rows.
    std::vector<long> pupils;
};

// The sections' names were cut in the list's fixed width once chosen.
TEST_F(GroupGradeSheetRunTest, SectionListShowsEachSectionWhole)
{
    // The run is an item of the shown group's side tree, so the group has to be shown before the
    // item can be activated.
    main->ShowGroup(group, false);
    // wxTEST_DIALOG runs the first argument and answers the modal dialogs it opens with the
    // expectations that follow, in the order given. A dialog missing from them, or one that never
    // opens, fails the test.
    wxTEST_DIALOG(
        ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeSheetRun)),
        ExpectAnswered<TFArkuszOcenGrupa>(
            [&](TFArkuszOcenGrupa& dialog)
            {
                dialog.GetTemplateList()->SetSelection(0);
                // Selecting an entry from code sends no event in wxWidgets, so the handler that
                // fills the section list is called by hand.
                dialog.TemplateChosen();
                wxComboBoxId* sections = dialog.GetSectionList();
                // Guards the loop below, which would pass without checking a single name if the
                // list were empty.
                EXPECT_GT(sections->GetCount(), 1u);
                // GetSizeFromTextSize adds the control's own borders and button to the width of
                // the text, so both sides of the comparison are widths of the whole control.
                for (unsigned int i = 0; i < sections->GetCount(); ++i)
                    EXPECT_LE(sections->GetSizeFromTextSize(sections->GetTextExtent(sections->GetString(i)))
                                  .GetWidth(),
                              sections->GetSize().GetWidth())
                        << sections->GetString(i);
                // Widened, the window stays on the display.
                EXPECT_TRUE(WindowDisplayArea(&dialog).Contains(dialog.GetRect())) << dialog.GetRect().width;
                return wxID_CANCEL;
            }));
}

TEST_F(GroupGradeSheetRunTest, TitlePagesPrintedForTheTickedPupilsOneAfterAnother)
{
    main->ShowGroup(group, false);
    // Reads the cell at the moment of the call, so it can be used after each press to see what
    // that press wrote.
    auto message = [](TFArkuszOcenGrupa& dialog, long row)
    { return dialog.GetList()->GetItemText(row, TFArkuszOcenGrupa::ColMessage); };
    // The answers stand in the order the presses need them: the box for a press without a list,
    // the box for a press with nobody ticked, the print dialogs of Adamska and Cichy, and the box
    // at the end of the run.
    wxTEST_DIALOG(ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeSheetRun)),
                  ExpectAnswered<TFArkuszOcenGrupa>(
                      [&](TFArkuszOcenGrupa& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), "Grupa - arkusz ocen");
                          // Before any list: nothing to process.
                          dialog.Press();
                          EXPECT_EQ(dialog.GetTemplateList()->GetCount(), 1u);
                          dialog.GetTemplateList()->SetSelection(0);
                          dialog.TemplateChosen();
                          // The title page, the first section offered.
                          dialog.GetSectionList()->SetSelection(0);
                          EXPECT_EQ(dialog.GetSectionList()->GetSelectedId(), kSectionTitlePage);
                          EXPECT_TRUE(dialog.LoadPupilList(1, 0));
                          wxCheckedListCtrl* list = dialog.GetList();
                          EXPECT_EQ(list->GetItemCount(), 3);
                          EXPECT_EQ(list->GetItemText(0, TFArkuszOcenGrupa::ColSurname), "Adamska");
                          // Loading the list prepares nobody: the position stays at -1 until the
                          // first press with a ticked row moves it to 0.
                          EXPECT_EQ(dialog.GetPosition(), -1);
                          // Nobody ticked.
                          dialog.Press();
                          list->Check(0);
                          list->Check(1);
                          list->Check(2);
                          // The first press only prepares Adamska.
                          dialog.Press();
                          EXPECT_EQ(dialog.GetPosition(), 0);
                          EXPECT_EQ(dialog.GetStartButton()->GetLabel(), "Dalej >>");
                          // Once a pupil is prepared the template can no longer be changed, so one
                          // run keeps to one template.
                          EXPECT_FALSE(dialog.GetTemplateList()->IsEnabled());
                          EXPECT_EQ(dialog.GetPupilLabel()->GetLabel(), "Adamska Ewa");
                          // Adamska printed, Bielska waits; then Bielska is unticked:
                          // the next press passes her over.
                          dialog.Press();
                          // One press does two things: it prints the prepared row 0 and then
                          // prepares row 1. Three printed pupils would therefore take four
                          // presses.
                          EXPECT_EQ(message(dialog, 0), "Wydrukowane");
                          EXPECT_EQ(dialog.GetPosition(), 1);
                          // Bielska is already the prepared pupil here, so the tick has to be
                          // looked at again when the press comes and not just when she was
                          // prepared.
                          list->Check(1, false);
                          dialog.Press();
                          EXPECT_EQ(message(dialog, 1), L"Pominięte");
                          EXPECT_EQ(dialog.GetPosition(), 2);
                          // Cichy printed; the run is over.
                          dialog.Press();
                          EXPECT_EQ(message(dialog, 2), "Wydrukowane");
                          // The position has gone past the last row, 2, which marks the run as
                          // over.
                          EXPECT_GE(dialog.GetPosition(), 3);
                          // A new run over the same pupils: the title pages are there.
                          EXPECT_TRUE(dialog.LoadPupilList(1, 0));
                          list->CheckAll();
                          dialog.Press();
                          // A single press takes the run from -1 to 1: Adamska already has a title
                          // page, so she is refused without a print dialog and the next pupil is
                          // prepared at once.
                          EXPECT_EQ(dialog.GetPosition(), 1);
                          EXPECT_FALSE(message(dialog, 0).empty());
                          EXPECT_EQ(dialog.GetPupilLabel()->GetLabel(), "Bielska Ewa");
                          // Closed while Bielska is only prepared, so she is never printed and her
                          // stored count stays at 0.
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Wszystkie osoby zostały przetworzone"),
                  BoxStartingWith(L"Nie zaznaczono żadnej osoby na liście"), PrintToFile(), PrintToFile(),
                  ExpectAnswered<wxMessageDialog>(
                      [](wxMessageDialog& box)
                      {
                          EXPECT_EQ(box.GetTitle(), "Informacja");
                          EXPECT_EQ(
                              box.GetMessage(),
                              L"Wszystkie osoby zostały przetworzone.\nWydrukowano: 2, nie wydrukowano: 0");
                          return wxID_OK;
                      }));
    // The refused second print added nothing: Adamska still has the one element from the first
    // run.
    EXPECT_EQ(Elements(pupils[0]), 1);
    EXPECT_EQ(Elements(pupils[1]), 0);
    EXPECT_EQ(Elements(pupils[2]), 1);
}

// Without a printer: a pupil without a title page gets the grade section as
// a preview only (nothing printed or stored) and the run's end counts the
// pupils really printed.
TEST_F(GroupGradeSheetRunTest, GradePagesWithoutATitlePageArePreviewedAndTheEndCountsThePrinted)
{
    main->ShowGroup(group, false);
    auto message = [](TFArkuszOcenGrupa& dialog, long row)
    { return dialog.GetList()->GetItemText(row, TFArkuszOcenGrupa::ColMessage); };
    // Looks a section up by its id, selecting the entries in turn because the id can be read only
    // for the selected one here. The match stays selected; when there is none, the last entry
    // does, and false is returned.
    const auto chooseSection = [](TFArkuszOcenGrupa& dialog, int section)
    {
        wxComboBoxId* list = dialog.GetSectionList();
        for (unsigned i = 0; i < list->GetCount(); ++i)
        {
            list->SetSelection(int(i));
            if (list->GetSelectedId() == section)
                return true;
        }
        return false;
    };
    // Written from inside the preview dialog and checked after all dialogs are closed. Two pupils
    // are previewed, so the values left are those of the second preview.
    bool previewOnly = false, printGreyed = false;
    const auto previewed = ExpectAnswered<TFUstWydrukForm>(
        [&](TFUstWydrukForm& form)
        {
            previewOnly = form.IsPreviewOnly();
            printGreyed = !form.GetToolbar()->GetToolEnabled(wxID_OK);
            form.SetOutputFile(ProgramTempFile("arkusz", "pdf"));
            // A print asked for all the same prints nothing.
            EXPECT_EQ(form.PrintDirect(form.GetDocument()), PrintOutcome::Cancelled);
            return wxID_CANCEL;
        });
    wxString instruction;
    wxTEST_DIALOG(
        ASSERT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupGradeSheetRun)),
        ExpectAnswered<TFArkuszOcenGrupa>(
            [&](TFArkuszOcenGrupa& dialog)
            {
                dialog.GetTemplateList()->SetSelection(0);
                dialog.TemplateChosen();
                // Adamska's title page goes to a file.
                EXPECT_TRUE(chooseSection(dialog, kSectionTitlePage));
                EXPECT_TRUE(dialog.LoadPupilList(1, 0));
                wxCheckedListCtrl* list = dialog.GetList();
                // Only Adamska is ticked. The first press prepares her, the second prints her and
                // ends the run, and the box says 1 printed and 0 not printed: the unticked pupils
                // are not counted.
                list->Check(0);
                dialog.Press();
                dialog.Press();
                EXPECT_EQ(message(dialog, 0), "Wydrukowane");
                // The semester's results for all three.
                EXPECT_TRUE(dialog.LoadPupilList(1, 0));
                EXPECT_TRUE(chooseSection(dialog, kSectionSemesterHalf));
                // With this choice the run asks for the period in a dialog of its own. One answer
                // is listed for it, so it is asked once for all three pupils.
                dialog.GetSemesterList()->SetSelection(TFArkuszOcenGrupa::SemesterChosen);
                list->CheckAll();
                dialog.Press();
                EXPECT_EQ(dialog.GetPosition(), 0);
                dialog.Press();
                EXPECT_EQ(message(dialog, 0), "Wydrukowane");
                EXPECT_EQ(dialog.GetPosition(), 1);
                // Read while Bielska is prepared but not yet previewed, since the text depends on
                // the pupil waiting.
                instruction = dialog.GetInstructionLabel()->GetLabel();
                dialog.Press();
                EXPECT_EQ(message(dialog, 1), L"Tylko podgląd - nie zapisano");
                // The last ticked pupil, so this press also ends the run. Previewed pupils count
                // as not printed, which gives 1 printed and 2 not printed.
                dialog.Press();
                EXPECT_EQ(message(dialog, 2), L"Tylko podgląd - nie zapisano");
                return wxID_CANCEL;
            }),
        PrintToFile(),
        BoxStartingWith(L"Wszystkie osoby zostały przetworzone.\nWydrukowano: 1, nie "
                        L"wydrukowano: 0"),
        ExpectAnswered<TFOkresSzkolny>(
            [](TFOkresSzkolny& chooser)
            {
                chooser.GetYearField()->SetValue("2026");
                chooser.GetSemesterList()->SetSelection(0);
                // The event goes through the chooser's own OK handler, and the return code that
                // handler sets becomes the answer to the modal dialog.
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                chooser.ProcessWindowEvent(ok);
                return chooser.GetReturnCode();
            }),
        PrintToFile(), previewed, previewed,
        BoxStartingWith(L"Wszystkie osoby zostały przetworzone.\nWydrukowano: 1, nie wydrukowano: 2"));
    EXPECT_EQ(instruction, L"Brak strony tytułowej - tylko podgląd, wydruk nie zostanie zapisany");
    EXPECT_TRUE(previewOnly);
    EXPECT_TRUE(printGreyed);
    // The title page from the first run and the semester results from the second.
    EXPECT_EQ(Elements(pupils[0]), 2);
    EXPECT_EQ(Elements(pupils[1]), 0);
    EXPECT_EQ(Elements(pupils[2]), 0);
}
} // namespace group_grade_sheet_run_test
