// Curricula through the main window: "Ustawienia/Plany nauczania" adds a
// curriculum with subjects picked in the subject tree and imported from
// another curriculum, reordered and saved, and the editor shows it again as
// saved; a trade-school curriculum keeps a subject in one block only.
#include "controls/TFXmlWybor.h"
#include "controls/wxXmlComboBox.h"
#include "controls/wxXmlListCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "forms/TFPrzedmiot.h"
#include "grades/curricula/CurriculumCommands.h"
#include "grades/curricula/TFPlanNauczania.h"
#include "grades/curricula/TFPlanNauczaniaPelny.h"
#include "grades/curricula/TFPlanyNauczania.h"
#include "grades/curricula/TFPrzedmListaPelna.h"
#include "grades/curricula/TFPrzedmListy.h"
#include "grades/curricula/TPPlanNauczania.h"
#include "grades/curricula/TPPrzedmLista.h"
#include "lists/TListaToolBar.h"
#include "school/TFGrupa.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>
#include <vector>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace szk;
using namespace szk::test;

namespace
{
using Texts = std::vector<wxString>;
using Steps = RealDialogSteps;

// Runs the curriculum windows against a real engine and checks both what they show and what the
// engine gives back. SetUp prepares the engine, the settings, four subjects and a shown main
// window, and each test uses these, most of them starting from a menu command. In most tests a
// dialog is answered by a lambda nested in the call that opens it, so the code reads in the order
// the dialogs open. Two tests instead let the dialogs run for real and work them through a list of
// steps. Results are mostly compared as columns of record values, in row order.
class CurriculumWindowsTest : public RealEngineTest
{
protected:
    // The order matters: the engine comes first because the dictionaries and the subjects are read
    // from it and written to it, and the main window comes last, over data already in place.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked about here. Leaving now keeps main null and the config store unopened, and
        // TearDown checks for both.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The options outlive a single test, so each one starts from an empty set, and TearDown
        // empties them again for whatever runs next.
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        // A failure here leaves SetUp at once. The test body is then not run, but TearDown still
        // is, with main null and the config store open.
        ASSERT_TRUE(LoadDictionaries());
        // Tests take subjects by position, so this order is fixed: 0 is Polski, 1 Matematyka, 2
        // Fizyka, 3 Chemia. A new subject belongs at the end.
        for (const wchar_t* name : {L"Polski", L"Matematyka", L"Fizyka", L"Chemia"})
            subjects.push_back(AddSubject(name));
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    // Takes things down in the reverse order of SetUp: the window goes while the settings and the
    // engine are still there, and the engine's own TearDown runs last.
    void TearDown() override
    {
        // Null when SetUp left early, because gtest calls TearDown after a skipped or failed SetUp
        // too.
        if (main)
            CloseTestMainWindow(main);
        SystemOptions.LoadFromText("<OPCJE/>");
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // A subject added at the top of the subject tree, as the tree adds one.
    static long AddSubject(const wxString& name)
    {
        TEngineQuery query;
        long id = 0;
        // The engine's id for the new record comes back through id. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value; after a failure the test goes on with
        // whatever id holds, 0 at the start.
        EXPECT_TRUE(query.SetId(
            FormatCommand("<PRZEDMIOT_NOWY WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"PRZEDMIOT\"/>", name), id,
            true, false));
        return id;
    }

    // The subject chooser answered with a subject picked in the tree.
    static void PickInTree(const std::function<void()>& choose, long subjectId)
    {
        // The choose function runs inside the macro and has to open the subject tree before it
        // returns; if no tree opens, the macro reports a failure. The lambda does its work while
        // the tree is open, and its wxID_OK becomes the tree's answer.
        wxTEST_DIALOG(choose(), ExpectAnswered<TFGrupa>(
                                    [subjectId](TFGrupa& tree)
                                    {
                                        EXPECT_TRUE(tree.SelectById(subjectId));
                                        // Pressing the choice is checked apart from selecting the
                                        // row: a row can be selected and still be refused as a
                                        // choice.
                                        EXPECT_TRUE(tree.ChooseSelected()); // "Wybierz"
                                        return wxID_OK;
                                    }));
    }

    // The subject dialog's "Przedmiot" button answered in the subject tree.
    static void ChooseInEntry(TFPrzedmiot& entry, long subjectId)
    {
        // The event carries the button's own id and, below, the button as its source, so handlers
        // bound by id or by object both see it as a press.
        wxCommandEvent press(wxEVT_BUTTON, entry.GetSubjectButton()->GetId());
        press.SetEventObject(entry.GetSubjectButton());
        // ProcessWindowEvent handles the press before it returns, so the tree opens inside the
        // function PickInTree is waiting on. A posted event would arrive too late for the
        // expectation.
        PickInTree([&] { entry.GetSubjectButton()->ProcessWindowEvent(press); }, subjectId);
    }

    // Sends OK through the dialog's own handler, so its checks and its copying of fields run as
    // for a user. The result is then read from the return code: anything other than wxID_OK, such
    // as after a refused OK, is answered as wxID_CANCEL.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    // Reads the records behind the list and not the cells, so an id or a code comes back as stored
    // and not as the text shown for it. The values stand in the list's current order, which lets
    // the tests check moves.
    static Texts Column(wxXmlListCtrl* list, const char* field)
    {
        Texts values;
        // A list may have no recordset yet. The loop then does not run and the column comes back
        // empty.
        TEngineRecordset* rows = list->GetRecordset();
        // The loop counts positions in the index and RowAt turns each into a record row. Using i
        // directly as the row would lose the order the index gives.
        for (int i = 0; rows && i < rows->GetIndexCount(); ++i)
            values.push_back(rows->GetFieldOfRow(rows->RowAt(i), field, TFieldNameKind::Original));
        return values;
    }

    // Column returns texts, so ids are turned into texts as well. Comparing the two vectors then
    // checks the number of rows, their values and their order at once.
    static Texts Ids(std::initializer_list<long> ids)
    {
        Texts texts;
        for (long id : ids)
            texts.push_back(wxString::Format("%ld", id));
        return texts;
    }

    // Selects the curriculum of the description in the chooser's list.
    static void SelectCurriculum(TFPlanyNauczania& chooser, const wxString& description)
    {
        // Looks the row up by its shown description, so a test does not depend on how the list
        // sorts. The first match wins, so descriptions within a test have to differ.
        wxXmlListCtrl* list = chooser.GetList();
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetCellText(i, list->FindColumn("OPIS")) == description)
            {
                list->SelectRow(i);
                return;
            }
        // Recorded without stopping: the test goes on with the selection as it was, so failures
        // reported after this one may just follow from it.
        ADD_FAILURE() << "no curriculum " << description;
    }

    TempConfigStore config;
    // Engine ids in the order SetUp added the subjects.
    std::vector<long> subjects;
    // Stays null until SetUp has got as far as making the window; TearDown relies on that.
    TMain* main = nullptr;
};

// Follows one list of subjects through import, moves, a refused duplicate and deletions, then
// reads it back from the engine. The lambdas are nested as the windows are: an editor is answered
// while the curriculum list that opened it is still open.
TEST_F(CurriculumWindowsTest, CurriculumBuiltInTheEditorIsSavedAndReopenedAsShown)
{
    const long polski = subjects[0], matma = subjects[1], fizyka = subjects[2], chemia = subjects[3];
    // The first description holds quotes, an ampersand and angle brackets. Commands to the engine
    // are XML text, so these characters must be escaped on saving and come back unchanged on
    // reading.
    const wxString first = L"Liceum \"A\" & <rozszerzenie>", second = L"Technikum";
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdTeachingPlans),
        ExpectAnswered<TFPlanyNauczania>(
            [&](TFPlanyNauczania& curricula)
            {
                // A first curriculum: two subjects from the tree, hours kept at 0.
                wxTEST_DIALOG(curricula.Add(), ExpectAnswered<TFPlanNauczania>(
                                                   [&](TFPlanNauczania& editor)
                                                   {
                                                       editor.GetDescription()->SetValue(second);
                                                       // Chemia goes in before Fizyka. The import further
                                                       // down takes both, and this order shows that Fizyka,
                                                       // already listed there, is passed over while Chemia
                                                       // is added.
                                                       PickInTree([&] { editor.ChooseSubject(); }, chemia);
                                                       PickInTree([&] { editor.ChooseSubject(); }, fizyka);
                                                       EXPECT_TRUE(editor.Save());
                                                       // Returning the code that Save left, and not a fixed
                                                       // wxID_OK, lets the curriculum list react to what
                                                       // the editor really did.
                                                       return editor.GetReturnCode();
                                                   }));
                // The second one: a subject of its own, the first's subjects
                // imported, a subject already listed refused, moved and saved.
                wxTEST_DIALOG(
                    curricula.Add(),
                    ExpectAnswered<TFPlanNauczania>(
                        [&](TFPlanNauczania& editor)
                        {
                            // Without a description the save stops at the message and the same
                            // editor stays in use. The count of 2 checked later also shows that
                            // this attempt stored nothing.
                            wxTEST_DIALOG(editor.Save(), BoxStartingWith(L"Podaj opis planu nauczania"));
                            editor.GetDescription()->SetValue(first);
                            PickInTree([&] { editor.ChooseSubject(); }, polski);
                            PickInTree([&] { editor.ChooseSubject(); }, fizyka);
                            wxTEST_DIALOG(editor.ImportFromPlan(),
                                          ExpectAnswered<TFPlanyNauczania>(
                                              [&](TFPlanyNauczania& chooser)
                                              {
                                                  // The import opens the same window class as the menu
                                                  // does, so the mode is what tells choosing a
                                                  // curriculum from managing them.
                                                  EXPECT_EQ(chooser.GetMode(),
                                                            TFPlanyNauczania::ModeChooseCurriculum);
                                                  SelectCurriculum(chooser, second);
                                                  return wxID_OK;
                                              }));
                            // The editor held Polski and Fizyka, and the import brought Chemia and
                            // Fizyka. The subjects already there keep their places, Fizyka is not
                            // repeated and Chemia goes to the end.
                            EXPECT_EQ(Column(editor.GetList(), "ID_PRZEDMIOT"),
                                      Ids({polski, fizyka, chemia}));
                            // Polski is in row 0. Moving it up changes nothing, and moving it down
                            // then gives Fizyka, Polski, Chemia, provided the selection is still
                            // on Polski after the first move.
                            editor.GetList()->SelectRow(0);
                            editor.MoveUp(); // the first row stays
                            editor.MoveDown();
                            // AddSubject itself returns false for a listed subject and leaves the
                            // list as it was. It is called directly, without the tree, so the
                            // answer comes from the list's own check.
                            wxTEST_DIALOG(EXPECT_FALSE(editor.AddSubject(polski)),
                                          BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
                            // Matematyka is appended, giving Fizyka, Polski, Chemia, Matematyka in
                            // rows 0 to 3.
                            PickInTree([&] { editor.ChooseSubject(); }, matma);
                            // Row 3 is Matematyka. Answering No must keep it, and the next
                            // comparison still finds it.
                            editor.GetList()->SelectRow(3);
                            wxTEST_DIALOG(editor.DeleteSubject(), wxExpectModal<wxMessageDialog>(wxNO));
                            // Row 2 is Chemia. Answering Yes removes it and closes the gap, so
                            // Matematyka moves from row 3 to row 2.
                            editor.GetList()->SelectRow(2);
                            wxTEST_DIALOG(editor.DeleteSubject(), wxExpectModal<wxMessageDialog>(wxYES));
                            EXPECT_EQ(Column(editor.GetList(), "ID_PRZEDMIOT"), Ids({fizyka, polski, matma}));
                            EXPECT_TRUE(editor.Save());
                            return editor.GetReturnCode();
                        }));
                // Read in the window that stayed open, so the list has to refresh itself after
                // each editor closes.
                EXPECT_EQ(curricula.GetList()->GetItemCount(), 2);
                // Opened again, it shows the description and the order saved.
                SelectCurriculum(curricula, first);
                wxTEST_DIALOG(
                    curricula.Edit(),
                    ExpectAnswered<TFPlanNauczania>(
                        [&](TFPlanNauczania& editor)
                        {
                            // The special characters have been through the save command and back
                            // by now.
                            EXPECT_EQ(editor.GetDescription()->GetValue(), first);
                            EXPECT_EQ(Column(editor.GetList(), "ID_PRZEDMIOT"), Ids({fizyka, polski, matma}));
                            // The names are checked beside the ids because a move has to carry the
                            // whole row, not just its id.
                            EXPECT_EQ(Column(editor.GetList(), "NAZWA"),
                                      (Texts{L"Fizyka", L"Polski", L"Matematyka"}));
                            return wxID_CANCEL;
                        }));
                // Deleted after the question, it leaves the list.
                SelectCurriculum(curricula, second);
                // The editor was left by Cancel before this, so the one row left is the first
                // curriculum as it was saved.
                wxTEST_DIALOG(curricula.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(curricula.GetList()->GetItemCount(), 1);
                return wxID_CANCEL;
            }));
}

// Another workstation saves the curriculum while the editor has it open:
// this save is refused, the curriculum read again and the subjects typed
// here listed; saved again, it goes through.
TEST_F(CurriculumWindowsTest, StaleCurriculumIsRefusedReadAgainAndTheTypedSubjectsShown)
{
    const long polski = subjects[0], matma = subjects[1], fizyka = subjects[2];
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdTeachingPlans),
        ExpectAnswered<TFPlanyNauczania>(
            [&](TFPlanyNauczania& curricula)
            {
                wxTEST_DIALOG(curricula.Add(), ExpectAnswered<TFPlanNauczania>(
                                                   [&](TFPlanNauczania& editor)
                                                   {
                                                       // This description is repeated in the other
                                                       // workstation's save below, so that only the
                                                       // subjects differ between the two versions.
                                                       editor.GetDescription()->SetValue("Plan");
                                                       PickInTree([&] { editor.ChooseSubject(); }, polski);
                                                       EXPECT_TRUE(editor.Save());
                                                       return editor.GetReturnCode();
                                                   }));
                // The editor opened next remembers the change counter it read. The other
                // workstation saves under that same counter, which makes the editor's copy out of
                // date.
                SelectCurriculum(curricula, "Plan");
                wxTEST_DIALOG(curricula.Edit(),
                              ExpectAnswered<TFPlanNauczania>(
                                  [&](TFPlanNauczania& editor)
                                  {
                                      // The other workstation keeps only Matematyka, 5 hours.
                                      EXPECT_TRUE(OtherWorkstation(CurriculumSaveCommand(
                                          editor.GetListId(), editor.GetChangeCounter(), "Plan",
                                          CurriculumRowElement(wxString::Format("%ld", matma), "5"))));
                                      // The editor does not know of the other save yet: its list
                                      // is now Polski from the first save and Fizyka typed here,
                                      // both with 0 hours.
                                      PickInTree([&] { editor.ChooseSubject(); }, fizyka);
                                      // Two boxes come in turn: the question about the other
                                      // change, answered Yes so that the curriculum is read again,
                                      // and then the message listing what was typed here. Save
                                      // returns false all the same.
                                      wxTEST_DIALOG(EXPECT_FALSE(editor.Save()),
                                                    BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                                    ExpectAnswered<wxMessageDialog>(
                                                        [](wxMessageDialog& box)
                                                        {
                                                            // The message gives the whole list this editor held,
                                                            // each name with its hours, and not just Fizyka,
                                                            // which was added since opening.
                                                            EXPECT_TRUE(box.GetMessage().Contains(
                                                                L"Przedmioty: Polski 0, Fizyka 0"))
                                                                << box.GetMessage();
                                                            // Both sides kept the description "Plan", so it must
                                                            // not be listed as something typed here and lost.
                                                            EXPECT_FALSE(box.GetMessage().Contains(L"Opis"))
                                                                << box.GetMessage();
                                                            return wxID_OK;
                                                        }));
                                      // A refused save must not close the editor with OK, or the
                                      // curriculum list would take it as saved.
                                      EXPECT_NE(editor.GetReturnCode(), wxID_OK);
                                      // The list now holds the other workstation's version alone.
                                      // What was typed here is shown in the message but not merged
                                      // into the list.
                                      EXPECT_EQ(Column(editor.GetList(), "ID_PRZEDMIOT"), Ids({matma}));
                                      // The 5 hours come from the other save, which shows that the
                                      // whole row was read again.
                                      EXPECT_EQ(Column(editor.GetList(), "LICZBA"), (Texts{"5"}));
                                      // The subject is put in again by hand. This save goes
                                      // through because the second reading also brought the
                                      // current change counter.
                                      PickInTree([&] { editor.ChooseSubject(); }, fizyka);
                                      EXPECT_TRUE(editor.Save());
                                      return editor.GetReturnCode();
                                  }));
                // Nothing is selected again here, so the list has to keep "Plan" selected after
                // the first editor closes.
                wxTEST_DIALOG(
                    curricula.Edit(),
                    ExpectAnswered<TFPlanNauczania>(
                        [&](TFPlanNauczania& editor)
                        {
                            EXPECT_EQ(Column(editor.GetList(), "ID_PRZEDMIOT"), Ids({matma, fizyka}));
                            return wxID_CANCEL;
                        }));
                return wxID_CANCEL;
            }));
}

// The trade-school editor has several blocks, each with its own list, and the check for a repeated
// subject spans them all. The test tries that check by hand and through an import, then looks at
// the command the editor would send.
TEST_F(CurriculumWindowsTest, TradeSchoolCurriculumKeepsASubjectInOneBlock)
{
    const long polski = subjects[0], fizyka = subjects[2];
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdVocationalTeachingPlans),
        ExpectAnswered<TFPlanyNauczania>(
            [&](TFPlanyNauczania& curricula)
            {
                // The type is set by the menu command that opened the window. The same 11 stands
                // as TYP in the save command checked below.
                EXPECT_EQ(curricula.GetListType(), 11);
                wxTEST_DIALOG(curricula.Add(),
                              ExpectAnswered<TFPlanNauczaniaPelny>(
                                  [&](TFPlanNauczaniaPelny& editor)
                                  {
                                      editor.GetDescription()->SetValue(L"Technik informatyk");
                                      // Block 1 is filled before block 0, so the blocks read back
                                      // below cannot be explained by the order of work.
                                      PickInTree([&] { editor.GetBlock(1)->ChooseSubject(); }, fizyka);
                                      PickInTree([&] { editor.GetBlock(0)->ChooseSubject(); }, polski);
                                      // Block 2 is still empty, so the refusal can only come from
                                      // Fizyka standing in block 1.
                                      wxTEST_DIALOG(EXPECT_FALSE(editor.GetBlock(2)->AddSubject(fizyka)),
                                                    BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
                                      EXPECT_TRUE(editor.Save());
                                      return editor.GetReturnCode();
                                  }));
                EXPECT_EQ(curricula.GetList()->GetItemCount(), 1);
                curricula.GetList()->SelectRow(0);
                wxTEST_DIALOG(
                    curricula.Edit(),
                    ExpectAnswered<TFPlanNauczaniaPelny>(
                        [&](TFPlanNauczaniaPelny& editor)
                        {
                            // Each block gets back its own subject, and the one whose subject was
                            // refused stays empty after the save.
                            EXPECT_EQ(Column(editor.GetBlock(0)->GetList(), "ID_PRZEDMIOT"), Ids({polski}));
                            EXPECT_EQ(Column(editor.GetBlock(1)->GetList(), "ID_PRZEDMIOT"), Ids({fizyka}));
                            EXPECT_TRUE(Column(editor.GetBlock(2)->GetList(), "ID_PRZEDMIOT").empty());
                            return wxID_CANCEL;
                        }));
                // A second one imports the first into all blocks: a subject it
                // holds already stays where it is.
                wxTEST_DIALOG(
                    curricula.Add(),
                    ExpectAnswered<TFPlanNauczaniaPelny>(
                        [&](TFPlanNauczaniaPelny& editor)
                        {
                            // Fizyka is put in block 3 here, while the curriculum about to be
                            // imported has it in block 1. The import has to leave it in block 3.
                            PickInTree([&] { editor.GetBlock(3)->ChooseSubject(); }, fizyka);
                            // The second round finds both subjects present and must add nothing; a
                            // repeated import would otherwise double the rows.
                            for (int twice = 0; twice < 2; ++twice)
                                wxTEST_DIALOG(editor.ImportIntoAllBlocks(),
                                              ExpectAnswered<TFPlanyNauczania>(
                                                  [&](TFPlanyNauczania& chooser)
                                                  {
                                                      EXPECT_EQ(chooser.GetListType(), 11);
                                                      chooser.GetList()->SelectRow(0);
                                                      return wxID_OK;
                                                  }));
                            // Polski was not held yet, so it came into block 0, its place in the
                            // source. Fizyka was held, so block 1 stays empty.
                            EXPECT_EQ(Column(editor.GetBlock(0)->GetList(), "ID_PRZEDMIOT"), Ids({polski}));
                            EXPECT_TRUE(Column(editor.GetBlock(1)->GetList(), "ID_PRZEDMIOT").empty());
                            EXPECT_EQ(Column(editor.GetBlock(3)->GetList(), "ID_PRZEDMIOT"), Ids({fizyka}));
                            // The command is only built and compared as text; the editor is then
                            // cancelled, so nothing is stored. Polski in block 0 is written with
                            // TYP_ZAJEC 1 and Fizyka in block 3 with 6, so the kind is not simply
                            // the block's index.
                            const wxString saved = editor.BuildSaveCommand();
                            EXPECT_TRUE(saved.StartsWith(
                                "<PRZEDM_LISTA TYP_AKCJI=\"ZAPIS\"><PRZEDM_LISTA_NOWA TYP=\"11\" "))
                                << saved;
                            // An unset choice is written out as 0 and not left off the command.
                            for (const char* unchosen : {"ID_TYP_SZKOLY", "ID_PODBUDOWA", "ID_ZAWOD"})
                                EXPECT_TRUE(saved.Contains(wxString(unchosen) + "=\"0\"")) << unchosen;
                            // Block by block in the kinds' order, whatever the order of work.
                            EXPECT_TRUE(saved.EndsWith(FormatCommand(
                                "/><PRZEDMIOT ID=\"%ld\" LICZBA=\"0\" TYP_ZAJEC=\"1\"/><PRZEDMIOT ID=\"%ld\" "
                                "LICZBA=\"0\" TYP_ZAJEC=\"6\"/></PRZEDM_LISTA>",
                                polski, fizyka)))
                                << saved;
                            return wxID_CANCEL;
                        }));
                return wxID_CANCEL;
            }));
}

// The professions of a trade-school curriculum wait for the list's first
// opening: the arrow's real click opens it whole, the keys choose one, the
// save stores it and the editor shows it again.
TEST_F(CurriculumWindowsTest, TradeSchoolProfessionIsChosenInTheListItsArrowOpens)
{
    const wxArrayString& professions = DictionaryChoices("ZAWOD");
    // The steps read professions[3] and go down the list with the arrow key, so a dictionary too
    // short for that stops the test here.
    ASSERT_GE(professions.size(), 40u);
    // Finds the box by name among the editor's children. The result is null when there is none or
    // when it is another kind of control, and the steps use that as "not ready yet".
    const auto profession = [](wxDialog* editor)
    { return dynamic_cast<wxXmlComboBox*>(wxWindow::FindWindowByName("ID_ZAWOD", editor)); };
    // Dialog buttons and toolbar tools report through different event types, so OK and Cancel go
    // out as button events and the list's tool ids as menu events, which wxWidgets also uses for
    // tools.
    const auto press = [](wxWindow* window, int id)
    {
        wxCommandEvent event(id == wxID_OK || id == wxID_CANCEL ? wxEVT_BUTTON : wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    };
    // These carry values from one step to a later one. The box belongs to the first editor and is
    // good only while that editor is open; the id and the text are kept to compare with the second
    // editor.
    wxXmlComboBox* box = nullptr;
    long chosen = 0;
    wxString shown;
    // From here to the end of the test dialogs open for real, so no wxTEST_DIALOG stands around
    // the menu command.
    ScopedRealDialogs real;
    // Each step is a condition and an action: the action waits until its condition holds. The list
    // is set up before the menu command because the windows it works on open during that command.
    Steps user({
        {[] { return Steps::TopModal<TFPlanyNauczania>() != nullptr; },
         [&] { press(Steps::TopModal<TFPlanyNauczania>(), ListToolAdd); }},
        {[&]
         {
             auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
             return editor && editor->IsShownOnScreen() && (box = profession(editor)) != nullptr;
         },
         [&]
         {
             // The control itself has no items yet, but questions about count and text must be
             // answered as if it had them, and asking must not fill it.
             EXPECT_TRUE(box->ItemsWaiting());
             // Read from the list while waiting.
             EXPECT_EQ(box->GetCount(), professions.size());
             EXPECT_EQ(box->GetString(3), ChoiceItemText(professions[3]));
             // No profession is chosen in a new curriculum, and waiting items must not appear as a
             // choice of the first one.
             EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
             ClickArrow(box);
         }},
        {[&] { return ListShown(box); },
         [&]
         {
             EXPECT_FALSE(box->ItemsWaiting());
             // The qualified call asks the base control itself. The box's own GetCount gives the
             // full number even while the items wait, so it could not show that they have arrived.
             EXPECT_EQ(box->wxComboBox::GetCount(), professions.size());
             wxUIActionSimulator input;
             // The keys go to whichever window has the focus, the open list. The test does not
             // assume which entry two presses reach; the next step reads the selection.
             input.Char(WXK_DOWN);
             input.Char(WXK_DOWN);
             input.Char(WXK_RETURN);
         }},
        {[&] { return !ListShown(box) && box->GetSelection() >= 0; },
         [&]
         {
             // The id, the text and the position are read from the box separately, so the text is
             // compared with the dictionary entry at that position to show that they belong
             // together.
             chosen = box->GetSelectedId();
             shown = box->GetValue();
             EXPECT_NE(chosen, 0);
             EXPECT_EQ(shown, ChoiceItemText(professions[box->GetSelection()]));
             auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
             // Typed text goes to the focused field, so the focus moves off the combo box first.
             // The next step waits for the text to arrive before pressing OK.
             editor->GetDescription()->SetFocus();
             wxUIActionSimulator().Text("Technik");
         }},
        {[]
         {
             auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
             return editor && editor->GetDescription()->GetValue() == "Technik";
         },
         [&] { press(Steps::TopModal<TFPlanNauczaniaPelny>(), wxID_OK); }},
        {[] { return Steps::TopModal<TFPlanyNauczania>() != nullptr; },
         [&]
         {
             auto* curricula = Steps::TopModal<TFPlanyNauczania>();
             // A failed ASSERT leaves this action only, without opening the editor. The next step
             // then has nothing to wait for, and the count of steps done falls short.
             ASSERT_EQ(curricula->GetList()->GetItemCount(), 1);
             curricula->GetList()->SelectRow(0);
             press(curricula, ListToolEdit);
         }},
        {[&]
         {
             auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
             return editor && editor->IsShownOnScreen();
         },
         [&]
         {
             auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
             // Looked up again because the earlier pointer belongs to the first editor, not to
             // this one.
             wxXmlComboBox* again = profession(editor);
             ASSERT_NE(again, nullptr);
             // The second editor has to show the stored profession although nobody has opened its
             // list.
             EXPECT_EQ(again->GetSelectedId(), chosen);
             EXPECT_EQ(again->GetValue(), shown);
             press(editor, wxID_CANCEL);
         }},
        {[] { return Steps::TopModal<TFPlanyNauczania>() != nullptr; },
         [&] { press(Steps::TopModal<TFPlanyNauczania>(), wxID_CANCEL); }},
    });
    // Comes back once the last step has closed the curriculum list.
    PickMenuCommand(*main, CmdVocationalTeachingPlans);
    // Counts the steps carried out. A condition that never came true would otherwise pass
    // unnoticed, because the checks inside its action would not run.
    EXPECT_EQ(user.Done(), 8u);
}

// The list makes its editor ahead while the user looks at it: "Dodaj" shows
// that one, the next "Dodaj" an untouched one made after the first closed,
// and one made before a settings change is not shown.
TEST_F(CurriculumWindowsTest, TradeSchoolEditorMadeAheadOpensUntouched)
{
    const auto press = [](wxWindow* window, int id)
    {
        wxCommandEvent event(id == wxID_OK || id == wxID_CANCEL ? wxEVT_BUTTON : wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    };
    // The list's editor waiting hidden, null when none.
    const auto waiting = []() -> TFPlanNauczaniaPelny*
    {
        // Null when another dialog is on top, such as an editor. The search then finds nothing, so
        // a step that waits for a hidden editor also waits for the list to be on top again.
        auto* curricula = Steps::TopModal<TFPlanyNauczania>();
        // wxTopLevelWindows holds hidden windows too, which is how an editor not shown yet can be
        // found. The parent check keeps out editors that belong to another window.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* editor = dynamic_cast<TFPlanNauczaniaPelny*>(window);
                curricula && editor && editor->GetParent() == curricula && !editor->IsShown())
                return editor;
        return nullptr;
    };
    // An editor counts as shown once it is the top modal window and really on the screen, so keys
    // are not sent to a window still being opened.
    const auto shownEditor = []
    {
        auto* editor = Steps::TopModal<TFPlanNauczaniaPelny>();
        return editor && editor->IsShownOnScreen() ? editor : nullptr;
    };
    // Set again by each waiting condition below, so it names the editor made ahead most recently.
    // It is compared with the one shown to tell whether that window was used.
    TFPlanNauczaniaPelny* ahead = nullptr;
    TFPlanNauczaniaPelny* used = nullptr;
    ScopedRealDialogs real;
    Steps user({
        {[&] { return (ahead = waiting()) != nullptr; },
         [&] { press(Steps::TopModal<TFPlanyNauczania>(), ListToolAdd); }},
        {[&] { return shownEditor() != nullptr; },
         [&]
         {
             used = shownEditor();
             // The same object, so "Dodaj" showed the waiting editor and did not build another.
             EXPECT_EQ(used, ahead);
             used->GetDescription()->SetFocus();
             wxUIActionSimulator().Text("Technik");
         }},
        {[&] { return shownEditor() && shownEditor()->GetDescription()->GetValue() == "Technik"; },
         [&] { press(shownEditor(), wxID_OK); }},
        // A new one, made once the first closed.
        {[&] { return (ahead = waiting()) != nullptr; },
         [&]
         {
             // One row: the saved curriculum. The editor waiting in the background must not count
             // as a curriculum.
             EXPECT_EQ(Steps::TopModal<TFPlanyNauczania>()->GetList()->GetItemCount(), 1);
             press(Steps::TopModal<TFPlanyNauczania>(), ListToolAdd);
         }},
        {[&] { return shownEditor() != nullptr; },
         [&]
         {
             EXPECT_EQ(shownEditor(), ahead);
             // An empty description shows that "Technik" typed into the first editor did not carry
             // over.
             EXPECT_EQ(shownEditor()->GetDescription()->GetValue(), "");
             press(shownEditor(), wxID_CANCEL);
         }},
        // The settings read again while one waits: it is not the one shown.
        {[&] { return (ahead = waiting()) != nullptr; },
         [&]
         {
             // The dictionaries are read again after the waiting editor was found, so that editor
             // was built from the earlier ones. The press that follows must therefore bring
             // another.
             EXPECT_TRUE(LoadDictionaries());
             press(Steps::TopModal<TFPlanyNauczania>(), ListToolAdd);
         }},
        {[&] { return shownEditor() != nullptr; },
         [&]
         {
             // A different window than the one that waited, and just as empty.
             EXPECT_NE(shownEditor(), ahead);
             EXPECT_EQ(shownEditor()->GetDescription()->GetValue(), "");
             press(shownEditor(), wxID_CANCEL);
         }},
        {[] { return Steps::TopModal<TFPlanyNauczania>() != nullptr; },
         [&] { press(Steps::TopModal<TFPlanyNauczania>(), wxID_CANCEL); }},
    });
    PickMenuCommand(*main, CmdVocationalTeachingPlans);
    // Every condition came true in turn, including the three that wait for an editor made ahead.
    EXPECT_EQ(user.Done(), 8u);
}

// Goes from the curriculum windows to the group dialog: a curriculum saved in one has to be
// offered in the other, and its id has to reach the group's record.
TEST_F(CurriculumWindowsTest, GroupDialogOffersTheSavedCurriculum)
{
    const wxString description = L"Liceum ogólnokształcące";
    wxTEST_DIALOG(PickMenuCommand(*main, CmdTeachingPlans),
                  ExpectAnswered<TFPlanyNauczania>(
                      [&](TFPlanyNauczania& curricula)
                      {
                          wxTEST_DIALOG(curricula.Add(),
                                        ExpectAnswered<TFPlanNauczania>(
                                            [&](TFPlanNauczania& editor)
                                            {
                                                editor.GetDescription()->SetValue(description);
                                                PickInTree([&] { editor.ChooseSubject(); }, subjects[1]);
                                                EXPECT_TRUE(editor.Save());
                                                return editor.GetReturnCode();
                                            }));
                          return wxID_CANCEL;
                      }));

    // A new group's "Plan nauczania" offers it, and the group keeps it.
    TFKategoria group(nullptr);
    // The group is new, with id 0, so GetGroupId gives a usable id only after the save below.
    ASSERT_TRUE(group.Load(0, 1));
    group.GetNameField()->SetValue("1A");
    EXPECT_FALSE(group.GetCurriculumNote()->IsShown());
    // The group dialog is never shown modally here. The press is sent straight to it, and its
    // handler opens the chooser that the expectation answers.
    wxCommandEvent press(wxEVT_BUTTON, group.GetCurriculumButton()->GetId());
    press.SetEventObject(group.GetCurriculumButton());
    wxTEST_DIALOG(group.ProcessWindowEvent(press), ExpectAnswered<TFXmlWybor>(
                                                       [&](TFXmlWybor& chooser)
                                                       {
                                                           // One row, the curriculum saved above, because the
                                                           // test's engine holds no other.
                                                           EXPECT_EQ(chooser.GetList()->GetItemCount(), 1);
                                                           chooser.GetList()->SelectRow(0);
                                                           return wxID_OK;
                                                       }));
    EXPECT_EQ(group.GetOwnCurriculumField()->GetValue(), description);
    ASSERT_TRUE(group.Save());
    // The record is asked from the engine anew, so this checks what was stored and not what the
    // dialog remembers.
    TEngineQuery stored;
    ASSERT_TRUE(stored.Execute(
        FormatCommand("<GRUPA TYP_AKCJI=\"DANE\" ID_KATEGORIA=\"%ld\"/>", group.GetGroupId()), true, false));
    EXPECT_EQ(stored.GetFieldLongOrZero("PLAN_NAUCZANIA"), group.GetCurriculumId());
    // A missing field reads as 0, so the comparison above would also hold if neither side had a
    // curriculum. This rules that out.
    EXPECT_NE(group.GetCurriculumId(), 0);
}

// Builds a trade-school curriculum, takes its subjects into a subject list, changes them there,
// and then reads, filters and deletes the list. The order of the rows is the thread to follow: the
// steps select rows by position, so each depends on the ones before.
TEST_F(CurriculumWindowsTest, TradeSchoolSubjectListTakesACurriculumsSubjectsAndFilters)
{
    const long polski = subjects[0], fizyka = subjects[2];
    TEngineQuery added;
    long technikum = 0;
    ASSERT_TRUE(
        added.SetId("<PARAMETR_NOWY GRUPA=\"SZKOLA_TYP\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Technikum\"/>",
                    technikum, true, false));
    // Read again so that the school type just added is among the choices. It has to come before
    // the windows that offer it are opened.
    ASSERT_TRUE(LoadDictionaries());
    // The trade-school curriculum the list takes its subjects from.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdVocationalTeachingPlans),
                  ExpectAnswered<TFPlanyNauczania>(
                      [&](TFPlanyNauczania& curricula)
                      {
                          wxTEST_DIALOG(
                              curricula.Add(),
                              ExpectAnswered<TFPlanNauczaniaPelny>(
                                  [&](TFPlanNauczaniaPelny& editor)
                                  {
                                      editor.GetDescription()->SetValue(L"Technik");
                                      // Fizyka in block 3 is added before Polski in block 0. The
                                      // import further down gives Polski first, so it follows the
                                      // blocks and not the order of adding.
                                      PickInTree([&] { editor.GetBlock(3)->ChooseSubject(); }, fizyka);
                                      PickInTree([&] { editor.GetBlock(0)->ChooseSubject(); }, polski);
                                      EXPECT_TRUE(editor.Save());
                                      return editor.GetReturnCode();
                                  }));
                          return wxID_CANCEL;
                      }));

    // Used for both the subject list's dialog and the filter of the window above it, since each
    // has a field of this name. The ASSERT leaves just this lambda, so the caller goes on without
    // a type chosen.
    auto chooseTechnikum = [&](wxWindow& window)
    {
        auto* type = dynamic_cast<wxXmlComboBox*>(window.FindWindow("ID_TYP_SZKOLY"));
        ASSERT_NE(type, nullptr);
        type->SelectId(technikum);
    };
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdVocationalSubjectLists),
        ExpectAnswered<TFPrzedmListy>(
            [&](TFPrzedmListy& lists)
            {
                wxTEST_DIALOG(
                    lists.Add(),
                    ExpectAnswered<TFPrzedmListaPelna>(
                        [&](TFPrzedmListaPelna& dialog)
                        {
                            // Refused for the missing description, with the dialog staying open
                            // for the steps below.
                            wxTEST_DIALOG(dialog.Save(), BoxStartingWith(L"Podaj opis listy przedmiotów"));
                            dialog.GetDescription()->SetValue(L"Klasa 2 & \"technik\"");
                            chooseTechnikum(dialog);
                            dialog.GetClass()->SetValue(2);
                            TPPrzedmLista* panel = dialog.GetSubjects();
                            // The curriculum chooser cancelled: nothing is imported.
                            wxTEST_DIALOG(panel->ImportFromPlan(), ExpectAnswered<TFPlanyNauczania>(
                                                                       [](TFPlanyNauczania& chooser)
                                                                       {
                                                                           // A row is selected before cancelling, so the empty
                                                                           // list shows that the answer decides and not the
                                                                           // selection.
                                                                           chooser.GetList()->SelectRow(0);
                                                                           return wxID_CANCEL;
                                                                       }));
                            EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
                            // Imported twice on purpose: the second time both subjects are listed
                            // already, and the list must still have two rows.
                            for (int twice = 0; twice < 2; ++twice)
                                wxTEST_DIALOG(panel->ImportFromPlan(),
                                              ExpectAnswered<TFPlanyNauczania>(
                                                  [&](TFPlanyNauczania& chooser)
                                                  {
                                                      EXPECT_EQ(chooser.GetListType(), 11);
                                                      chooser.GetList()->SelectRow(0);
                                                      return wxID_OK;
                                                  }));
                            EXPECT_EQ(Column(panel->GetList(), "ID_PRZEDMIOT"), Ids({polski, fizyka}));
                            // Row 1 is Fizyka, so the order becomes Fizyka, Polski. This is the
                            // order expected when the list is opened again.
                            panel->GetList()->SelectRow(1);
                            panel->MoveUp();
                            // A subject of its own through the subject dialog, then
                            // edited: a listed subject is refused, the class type changed.
                            wxTEST_DIALOG(panel->AddSubject(), ExpectAnswered<TFPrzedmiot>(
                                                                   [&](TFPrzedmiot& entry)
                                                                   {
                                                                       // Matematyka, which the curriculum does not hold. It
                                                                       // is added at the end, as row 2.
                                                                       ChooseInEntry(entry, subjects[1]);
                                                                       return PressOk(entry);
                                                                   }));
                            panel->GetList()->SelectRow(2);
                            // Changing the row's subject to Polski is refused because Polski
                            // stands in row 1. The row has to keep Matematyka, which the
                            // comparison after reopening confirms.
                            wxTEST_DIALOG(panel->EditSubject(),
                                          ExpectAnswered<TFPrzedmiot>(
                                              [&](TFPrzedmiot& entry)
                                              {
                                                  EXPECT_EQ(entry.GetSubjectId(), subjects[1]);
                                                  ChooseInEntry(entry, polski);
                                                  return PressOk(entry);
                                              }),
                                          BoxStartingWith(L"Wybrany przedmiot jest już na liście"));
                            wxTEST_DIALOG(
                                panel->EditSubject(),
                                ExpectAnswered<TFPrzedmiot>(
                                    [&](TFPrzedmiot& entry)
                                    {
                                        // Position 1 in the choice list is read back below as
                                        // TYP_ZAJEC 2: positions count from 0 and the stored
                                        // values from 1.
                                        entry.GetChoiceList(TFPrzedmiot::ClassTypeList)->SetSelection(1);
                                        return PressOk(entry);
                                    }));
                            // A subject taken from the curriculum edited as it came: its
                            // part grade types show the scale and are stored as shown.
                            panel->GetList()->SelectRow(0);
                            wxTEST_DIALOG(panel->EditSubject(),
                                          ExpectAnswered<TFPrzedmiot>(
                                              [&](TFPrzedmiot& entry)
                                              {
                                                  // Runs from the first grade list to the last of the
                                                  // dialog's choice lists, so it depends on the order
                                                  // of the enumeration. Selection 0 means the first
                                                  // entry is shown; an empty choice would give
                                                  // wxNOT_FOUND.
                                                  for (int part = TFPrzedmiot::GradeTypeList;
                                                       part < TFPrzedmiot::ChoiceListCount; ++part)
                                                      EXPECT_EQ(
                                                          entry.GetChoiceList(TFPrzedmiot::ChoiceList(part))
                                                              ->GetSelection(),
                                                          0)
                                                          << part;
                                                  // OK with nothing changed still writes the row, so
                                                  // the choices shown become the stored ones.
                                                  return PressOk(entry);
                                              }));
                            EXPECT_TRUE(dialog.Save());
                            return dialog.GetReturnCode();
                        }));
                EXPECT_EQ(lists.GetList()->GetItemCount(), 1);
                lists.GetList()->SelectRow(0);
                wxTEST_DIALOG(
                    lists.Edit(),
                    ExpectAnswered<TFPrzedmListaPelna>(
                        [&](TFPrzedmListaPelna& dialog)
                        {
                            EXPECT_EQ(dialog.GetDescription()->GetValue(), L"Klasa 2 & \"technik\"");
                            EXPECT_EQ(dialog.GetClass()->GetValue(), 2);
                            auto* type = dynamic_cast<wxXmlComboBox*>(dialog.FindWindow("ID_TYP_SZKOLY"));
                            // A missing field counts as 0, which cannot equal the id of the added
                            // school type, so the check fails instead of following a null pointer.
                            EXPECT_EQ(type ? type->GetSelectedId() : 0, technikum);
                            wxXmlListCtrl* rows = dialog.GetSubjects()->GetList();
                            EXPECT_EQ(Column(rows, "ID_PRZEDMIOT"), Ids({fizyka, polski, subjects[1]}));
                            // Fizyka reads 1 although its block in the curriculum writes another
                            // kind, and Matematyka reads 2 from the edit above.
                            EXPECT_EQ(Column(rows, "TYP_ZAJEC"), (Texts{"1", "1", "2"}));
                            // Position 0 in the dialog is stored as 1. The three rows came in by
                            // import, by import with an edit and through the dialog, and they must
                            // agree.
                            for (const char* grade : {"TYP_OCENY", "ZAL_OCENA", "EGZAMIN_OCENA",
                                                      "EGZ_PISEMNY_OCENA", "EGZ_LACZNA_OCENA"})
                                EXPECT_EQ(Column(rows, grade), (Texts{"1", "1", "1"})) << grade;
                            // The cell shows the name of the kind while Column reads its code, so
                            // this checks the translation between them.
                            EXPECT_EQ(rows->GetCellText(0, rows->FindColumn("TYP_ZAJEC")), L"Obowiązkowe");
                            return wxID_CANCEL;
                        }));
                // The filter: class 2 finds it, class 3 does not.
                for (const int klasa : {3, 2})
                {
                    // Class 3 is tried first and class 2 last, so the loop ends with the list
                    // found again, and the deletion below has a row to select.
                    chooseTechnikum(lists);
                    lists.GetClass()->SetValue(klasa);
                    lists.Filter();
                    EXPECT_EQ(lists.GetList()->GetItemCount(), klasa == 2 ? 1 : 0) << klasa;
                }
                lists.GetList()->SelectRow(0);
                // Deleted while the filter is still set; the list has to be empty afterwards
                // without filtering again.
                wxTEST_DIALOG(lists.Delete(), wxExpectModal<wxMessageDialog>(wxYES));
                EXPECT_EQ(lists.GetList()->GetItemCount(), 0);
                return wxID_CANCEL;
            }));
}

// Works the windows directly, without the menu: a curriculum is built through the editor's own
// calls, then the chooser opens it as a picker of subjects.
TEST_F(CurriculumWindowsTest, SubjectPickedThroughACurriculum)
{
    TFPlanNauczania made(nullptr);
    ASSERT_TRUE(made.InitNew());
    made.GetDescription()->SetValue(L"Plan");
    // Polski becomes row 0 and Chemia row 1, the rows picked from below.
    ASSERT_TRUE(made.AddSubject(subjects[0]));
    ASSERT_TRUE(made.AddSubject(subjects[3]));
    ASSERT_TRUE(made.Save());

    TFPlanyNauczania chooser(nullptr);
    // The mode is set before the list is loaded, and it makes the choice end in a subject rather
    // than in a curriculum.
    chooser.SetMode(TFPlanyNauczania::ModePickSubject);
    ASSERT_TRUE(chooser.LoadList());
    // Nothing chosen yet, then the curriculum's picker left without a subject:
    // the chooser stays open with no subject.
    wxTEST_DIALOG(chooser.PickSubject(), BoxStartingWith(L"Plan nauczania nie został wybrany"));
    chooser.GetList()->SelectRow(0);
    // Makes the answer for one opening of the picker: a row number picks that row, a negative one
    // leaves without a choice.
    auto pick = [](long row)
    {
        // The row is captured by value because the lambda is run after this function has returned.
        // Its return type is written out because one branch returns a wx constant and the other an
        // int.
        return ExpectAnswered<TFPlanNauczania>(
            [row](TFPlanNauczania& picker) -> int
            {
                // The picker is the editor's own class, so it must be closed to changes here: the
                // description disabled and the toolbar hidden.
                EXPECT_FALSE(picker.GetDescription()->IsEnabled());
                EXPECT_FALSE(picker.GetToolbar()->IsShown());
                if (row < 0)
                    return wxID_CANCEL;
                picker.GetList()->SelectRow(row);
                picker.Pick();
                // Pick sets the return code itself, and passing it on lets the chooser see what
                // really happened.
                return picker.GetReturnCode();
            });
    };
    wxTEST_DIALOG(chooser.PickSubject(), pick(-1));
    // 0 stands for no subject, and leaving the picker must not set one.
    EXPECT_EQ(chooser.GetChosenSubjectId(), 0);
    wxTEST_DIALOG(chooser.PickSubject(), pick(1));
    // Row 1 of the curriculum is Chemia, the fourth subject from SetUp. Choosing it also ends the
    // chooser with OK, so one pick closes both windows.
    EXPECT_EQ(chooser.GetChosenSubjectId(), subjects[3]);
    EXPECT_EQ(chooser.GetReturnCode(), wxID_OK);
}

// Checks the order on a longer list, with rows moved so that it matches neither the names nor the
// order in which the subjects were added.
TEST_F(CurriculumWindowsTest, FortySubjectsKeepTheirOrderThroughSaveAndReopen)
{
    std::vector<long> forty;
    // The two-digit numbers make the names sort as the subjects were added, so a list sorted by
    // name would differ from the moved order and be noticed.
    for (int i = 1; i <= 40; ++i)
        forty.push_back(AddSubject(wxString::Format("Przedmiot %02d", i)));
    long planId = 0;
    {
        // The editor lives in this block only, so it is gone before the curriculum is read again
        // and the rows below come from the engine.
        TFPlanNauczania editor(nullptr);
        ASSERT_TRUE(editor.InitNew());
        editor.GetDescription()->SetValue(L"Czterdzieści");
        for (long id : forty)
            ASSERT_TRUE(editor.AddSubject(id));
        // The last subject moved to the top, the first down by one.
        editor.GetList()->SelectRow(39);
        // Row 39 needs 39 moves to reach row 0. The row is not selected again in between, so the
        // selection has to travel with it.
        for (int i = 0; i < 39; ++i)
            editor.MoveUp();
        // After those moves the first subject is in row 1. One move down swaps it with the second
        // subject.
        editor.GetList()->SelectRow(1);
        editor.MoveDown();
        ASSERT_TRUE(editor.Save());
    }
    // The last subject, then the second, then the first.
    std::vector<long> expected{forty[39], forty[1], forty[0]};
    // The rest follow unmoved, from the third to the thirty-ninth. The end of the range is not
    // included, so these 37 and the three above make 40.
    expected.insert(expected.end(), forty.begin() + 2, forty.begin() + 39);
    Texts expectedIds;
    for (long id : expected)
        expectedIds.push_back(wxString::Format("%ld", id));

    TFPlanyNauczania curricula(nullptr);
    ASSERT_TRUE(curricula.LoadList());
    // The engine of this test holds one curriculum, so row 0 is the one just saved.
    curricula.GetList()->SelectRow(0);
    planId = curricula.GetSelectedId();
    TFPlanNauczania reopened(nullptr);
    ASSERT_TRUE(reopened.Load(planId));
    EXPECT_EQ(Column(reopened.GetList(), "ID_PRZEDMIOT"), expectedIds);
    // The count in the list control is checked beside the records, so a row present in the data
    // but not shown would be noticed.
    EXPECT_EQ(reopened.GetList()->GetItemCount(), 40);
}

// Tries the same chooser twice under one operator, once for each kind of curriculum, and expects
// the tools for changing to follow the right for that kind.
TEST_F(CurriculumWindowsTest, ChooserChangesOnlyCurriculaOfTheOperatorsRight)
{
    // An operator who is no administrator, with rights control on, who may
    // keep the curricula but not the trade-school ones.
    const long keptType = SessionOperator.type;
    // These settings are shared by the whole program, so they are set before any chooser is made
    // and put back at the end.
    RightsControl = true;
    SessionOperator.type = 0;
    SessionRights.granted = {CmdTeachingPlans};
    for (const bool tradeSchool : {false, true})
    {
        TFPlanyNauczania chooser(nullptr);
        // A window of its own for each pass, with the kind set before the mode and the list, so
        // nothing carries over from the pass before.
        if (tradeSchool)
            chooser.SetTradeSchoolMode();
        chooser.SetMode(TFPlanyNauczania::ModeChooseCurriculum);
        ASSERT_TRUE(chooser.LoadList());
        // The single right granted covers the ordinary curricula, so the first pass may change
        // them and the second may not.
        EXPECT_EQ(chooser.MayChange(), !tradeSchool);
        // The tools have to be missing from the toolbar, not just disabled: FindById gives null
        // for a tool that is not there.
        for (const int tool : {ListToolAdd, ListToolEdit, ListToolDelete})
            EXPECT_EQ(chooser.GetToolbar()->FindById(tool) != nullptr, !tradeSchool) << tool;
    }
    // The operator's type goes back to the value kept at the start, and rights control is off
    // again, so later tests run as before.
    RightsControl = false;
    SessionOperator.type = keptType;
    SessionRights.granted = {};
}
} // namespace
