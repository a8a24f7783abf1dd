// A new school office's first day on an empty database, through the main
// window only: a school with two classes built in the group tree, two pupils
// enrolled from the menu, one surname corrected (no past version kept), a
// status changed and undone with the strip above the page following, a pupil
// moved, the class promoted by the target its group data names, both periods
// read in "Historia grup", an envelope previewed, and the program quit. The
// walk runs in a child copy of this test program that ends the way the
// program does, so its exit code and its temporary folder are checked too.
#include "commands/TTree_menu.h"
#include "controls/MyTreeCtrl.h"
#include "controls/SessionDatePicker.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxMaskedTextCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFPromocjaZapis.h"
#include "enrolment/TFPrzenies.h"
#include "enrolment/TFStatus.h"
#include "enrolment/TFStudent.h"
#include "forms/TFTypEdycji.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "people/TFKoperta.h"
#include "reports/ReportPreviewFrame.h"
#include "school/TFGrupa.h"
#include "school/TFGrupyUczen.h"
#include "school/TFKategoria.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/FullExitChild.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Name of the environment variable that tells the child process from the parent. Without it the
// walk skips itself, and with it the exit test does, so the child never starts a child of its own.
constexpr const char* kWalkChild = FullExitVariable;

// Delivers the command synchronously: a dialog opened by the handler is answered before this
// returns, which is what lets it be wrapped in wxTEST_DIALOG.
void Press(wxWindow& window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

// The side tree's item of a command, activated as by a double click.
void Activate(TMain& main, long id)
{
    TTree_menu* tree = main.GetSideTree();
    const wxTreeItemId item = FindSideTreeItem(*tree, tree->GetRootItem(), id);
    // A failure here leaves this helper and not the test that called it. The item is looked up by
    // command id, so its caption does not matter.
    ASSERT_TRUE(item.IsOk()) << id;
    // Selected before the event is sent, as a real double click would leave the tree.
    tree->SelectItem(item);
    wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
}

// Fills a field found by its database name. A combo box is set by the text of an entry, so the
// value must match one exactly: FindString gives wxNOT_FOUND otherwise and nothing is selected.
// The other kind it handles is a text control.
void SetField(TPOsoba* panel, const char* field, const wxString& value)
{
    wxWindow* w = panel->FindField(field);
    ASSERT_NE(w, nullptr) << field;
    if (auto* combo = dynamic_cast<wxComboBox*>(w))
        combo->SetSelection(combo->FindString(value));
    else if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        text->SetValue(value);
}

// The group data dialog of a new tree element: named and saved.
ExpectAnswered<TFKategoria> SavesGroup(const wxString& name)
{
    // The name is captured by value, because the lambda runs when the dialog comes up, long after
    // this function has returned.
    return ExpectAnswered<TFKategoria>(
        [name](TFKategoria& dialog)
        {
            dialog.GetNameField()->SetValue(name);
            EXPECT_TRUE(dialog.Save()) << name;
            // The answer is the code that the dialog's own Save left behind, not one chosen by the
            // test, so the caller reacts as it would to a user.
            return dialog.GetReturnCode();
        });
}

// One row of the table of pupils to enrol. The sex is the caption of a combo box entry in UTF-8
// and has to be converted before it is looked up.
struct NewPupil
{
    const char* name;
    const char* surname;
    const char* pesel;
    const char* sex;
};

// Read-only texts of a window that are drawn like editable ones.
std::vector<wxString> ReadOnlyButEnabled(wxWindow* window)
{
    // Walks the window tree depth first and returns the name and value of each text found, ready
    // for a failure message; an empty result means there is nothing to report.
    std::vector<wxString> out;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && !text->IsEditable() && text->IsEnabled())
            out.push_back(text->GetName() + " '" + text->GetValue() + "'");
        for (const wxString& inner : ReadOnlyButEnabled(child))
            out.push_back(inner);
    }
    return out;
}

// Texts of one column from the top row to the bottom, so a comparison checks the order of the
// periods as well as their dates.
std::vector<wxString> HistoryColumn(TFGrupyUczen& dialog, const wxString& field)
{
    std::vector<wxString> out;
    wxXmlVirtListCtrl* list = dialog.GetList();
    for (long r = 0; r < list->GetItemCount(); ++r)
        out.push_back(list->GetCellText(r, list->FindColumn(field)));
    return out;
}

// Fixture of the walk on the real engine. It replaces the global date format and booking date for
// the length of the test and puts them back afterwards.
class NewSchoolWalk : public RealEngineTest
{
protected:
    void SetUp() override
    {
        // Checked before the base class sets anything up, so that the parent process starts no
        // engine for a test it will not run.
        if (!std::getenv(kWalkChild))
            GTEST_SKIP() << "run by NewSchoolWalkExit.TheWalkEndsWithCodeZeroAndNoFolder";
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so its
        // outcome has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        keptFormat = SessionDateFormat;
        keptBooking = BookingDate;
        SessionDateFormat = "dd-mm-yyyy";
        // Written in the same day-month-year order as the session format above, because the walk
        // compares this string with dates shown in dialogs and lists.
        BookingDate = wxDateTime::Today().Format("%d-%m-%Y");
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE/>"));
        ASSERT_TRUE(LoadDictionaries());
        // Opened as the last step: TearDown takes an open store as the sign that the globals were
        // saved and have to be restored.
        config.Open();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp. The kept values are empty then and must not be
        // written over the globals.
        if (config.IsOpen())
        {
            config.Close();
            SessionDateFormat = keptFormat;
            BookingDate = keptBooking;
        }
        RealEngineTest::TearDown();
    }

    // Returns each stored version of a client's person as "surname:status", joined by commas in
    // order of id. The current row is matched by its own id, past ones by the id they refer to. A
    // correction therefore leaves one entry, "Nowakowska:1", where a change that kept the past
    // would give two.
    std::string Versions(long client)
    {
        const std::string person =
            Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(client)).c_str());
        // The rows are sorted in an inner query, so that group_concat receives them in order of
        // id.
        return Scalar(("SELECT group_concat(NAZWISKO || ':' || STATUS, ',') FROM (SELECT * FROM OSOBA "
                       "WHERE ID_OSOBA = " +
                       person + " OR ID_OSOBA_HIST = " + person + " ORDER BY ID_OSOBA) x")
                          .c_str());
    }

    TempConfigStore config;
    wxString keptFormat, keptBooking;
};
} // namespace

// Run only as the child of the test below.
TEST_F(NewSchoolWalk, SchoolClassesPupilsCorrectionStatusMovePromotionHistoryEnvelope)
{
    // Made with new and without a parent; the Destroy call at the end of the walk disposes of it.
    auto* main = new TMain(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(main);
    main->Show();
    main->BuildCommandBars();

    // The school's tree: "+" on the school, "+" on the direction, a class beside it.
    long first = 0, second = 0;
    // The expectations are listed in the order in which the dialogs come up. The tree opens first,
    // and its answer presses three add commands, each of which opens one group data dialog:
    // "Technikum", then "1A", then "1B".
    wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdGroupTree),
                  ExpectAnswered<TFGrupa>(
                      [&](TFGrupa& tree)
                      {
                          EXPECT_TRUE(tree.SelectById(1));
                          Press(tree, wxEVT_MENU, TFGrupa::CmdAddChild);
                          // The element just added is the selected one, so this second press adds
                          // below "Technikum" and not below the school again. The id read next is
                          // therefore that of 1A, and the sibling command puts 1B beside it.
                          Press(tree, wxEVT_MENU, TFGrupa::CmdAddChild);
                          first = tree.GetSelectedId();
                          Press(tree, wxEVT_MENU, TFGrupa::CmdAddSibling);
                          second = tree.GetSelectedId();
                          // Cancelling the tree loses nothing, as each group was saved by its own
                          // dialog.
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TFKategoria>(
                      [](TFKategoria& dialog)
                      {
                          dialog.GetNameField()->SetValue("Technikum");
                          dialog.GetLengthField()->SetValue("4");
                          // Entry 1 of the unit list is the year: the next dialog shows the
                          // inherited length as "4 (Rok)".
                          dialog.GetUnitBox()->SetSelection(1);
                          EXPECT_TRUE(dialog.Save());
                          return dialog.GetReturnCode();
                      }),
                  ExpectAnswered<TFKategoria>(
                      [](TFKategoria& dialog)
                      {
                          // The school's length shows as inherited in its new class.
                          EXPECT_EQ(dialog.GetInheritedLengthLabel()->GetLabel(), "4 (Rok)");
                          dialog.GetNameField()->SetValue("1A");
                          EXPECT_TRUE(dialog.Save());
                          return dialog.GetReturnCode();
                      }),
                  SavesGroup("1B"));
    // Fatal checks, since everything after this point works with the two ids; they are still 0 if
    // the tree's answer never ran.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    ASSERT_NE(first, second);

    // Two pupils of 1A from "Uczeń/Nowy", each shown on its page when saved.
    const NewPupil pupils[] = {{"Jan", "Kowalski", "08210501238", "Mężczyzna"},
                               {"Anna", "Nowak", "08210501245", "Kobieta"}};
    std::vector<long> ids;
    for (const NewPupil& p : pupils)
    {
        wxTEST_DIALOG(Press(*main, wxEVT_MENU, CmdPupilNew),
                      ExpectAnswered<TFStudent>(
                          [&](TFStudent& d)
                          {
                              TPOsoba* person = d.GetPersonPanel();
                              SetField(person, "IMIE", p.name);
                              SetField(person, "NAZWISKO", p.surname);
                              SetField(person, "A_ULICA", "Polna 7");
                              SetField(person, "A_KOD", "20-001");
                              SetField(person, "A_MIEJSCOWOSC", "Lublin");
                              SetField(person, "PESEL", p.pesel);
                              SetField(person, "PLEC", wxString::FromUTF8(p.sex));
                              TPUczen* pupil = d.GetPupilPanel();
                              // Both pupils start in 1A, so that one can later be moved by hand
                              // and the other by the promotion.
                              pupil->SetGroup(first);
                              pupil->typeList->SetSelection(
                                  pupil->typeList->FindString(wxString::FromUTF8("Uczeń")));
                              // A fixed day, unlike the booking date used for later steps. It
                              // comes back at the end as the start of the first period in the
                              // group history.
                              pupil->admissionDate->SetValue("01-09-2026");
                              Press(d, wxEVT_BUTTON, wxID_OK);
                              return d.GetReturnCode();
                          }));
        // A saved pupil becomes the main window's current client. Its id is collected here because
        // the rest of the walk addresses the pupils by id.
        ASSERT_NE(main->currentClientId, 0) << p.surname;
        EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(p.surname));
        ids.push_back(main->currentClientId);
    }
    const long jan = ids[0], anna = ids[1];
    // The type chosen by its caption "Uczeń" is stored as the number 3.
    EXPECT_EQ(Scalar(("SELECT TYP FROM KLIENT WHERE ID_KLIENT = " + std::to_string(jan)).c_str()), "3");

    // Anna's surname corrected: the question untouched means a correction.
    main->ShowPupil(anna);
    wxTEST_DIALOG(Activate(*main, TreePupilEdit),
                  ExpectAnswered<TFStudent>(
                      [](TFStudent& d)
                      {
                          SetField(d.GetPersonPanel(), "NAZWISKO", "Nowakowska");
                          // The question comes up while the OK of the outer dialog is still being
                          // handled, so its expectation is nested here, around that press.
                          wxTEST_DIALOG(Press(d, wxEVT_BUTTON, wxID_OK),
                                        ExpectAnswered<TFTypEdycji>(
                                            [](TFTypEdycji& q)
                                            {
                                                // The change option must be off when the question
                                                // opens: the answer below confirms without touching
                                                // it, and that has to count as a correction.
                                                EXPECT_FALSE(q.GetChangeOption()->GetValue());
                                                // Each option on a line of its own, above its date.
                                                const wxRect correction = q.GetCorrectionOption()->GetRect();
                                                const wxRect change = q.GetChangeOption()->GetRect();
                                                // GetBottom is the last pixel row inside a
                                                // rectangle, so the strict comparison means the two
                                                // options do not share even one row.
                                                EXPECT_LT(correction.GetBottom(), change.GetTop());
                                                EXPECT_LT(change.GetBottom(),
                                                          q.GetDateField()->GetRect().GetTop());
                                                return wxID_OK;
                                            }));
                          return d.GetReturnCode();
                      }));
    EXPECT_EQ(Versions(anna), "Nowakowska:1");
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Nowakowska"));

    // Jan goes on leave and comes back; the strip above the page follows.
    main->ShowPupil(jan);
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Status: Aktywny"));
    // Carries out one action of the status dialog for the pupil on show, from the side tree to the
    // final confirmation. It is called twice, and the order matters: the leave has to be recorded
    // before it can be undone.
    const auto status = [&](const wxString& action)
    {
        wxTEST_DIALOG(Activate(*main, TreePupilStatusChange),
                      ExpectAnswered<TFStatus>(
                          [&](TFStatus& dialog)
                          {
                              // Looked at before an action is chosen, while the dialog still shows
                              // the present status. For the undo that is the leave, which began on
                              // the booking date; for the leave itself there is no such day to
                              // compare yet.
                              if (action != "Urlop") // the leave's day, in the operator's format
                                  EXPECT_EQ(dialog.GetStatusDateText()->GetLabel(), BookingDate);
                              const int at = dialog.GetActionList()->FindString(action);
                              EXPECT_NE(at, wxNOT_FOUND) << action;
                              dialog.GetActionList()->SetSelection(at);
                              // SetSelection sends no event of its own, so the dialog has to be
                              // told about the choice; the state of the date field is read after
                              // that.
                              Press(dialog, wxEVT_COMBOBOX, TFStatus::ID_ACTION);
                              // The date is filled in when the chosen action leaves the field
                              // enabled.
                              if (dialog.GetDateField()->IsEnabled())
                                  dialog.GetDateField()->SetValue(BookingDate);
                              // Saving asks for a confirmation, which is answered inside the still
                              // open status dialog.
                              wxTEST_DIALOG(Press(dialog, wxEVT_BUTTON, wxID_OK),
                                            wxExpectModal<wxMessageDialog>(wxID_YES).Describe("question"));
                              return dialog.GetReturnCode();
                          }));
    };
    status("Urlop");
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Status: Urlop")) << main->GetSidePanel()->GetHtml();
    status(wxString::FromUTF8("Cofnięcie zapisu urlopu"));
    EXPECT_TRUE(main->GetSidePanel()->GetHtml().Contains("Status: Aktywny"))
        << main->GetSidePanel()->GetHtml();
    // The status history shows the leave itself and its undo.
    Activate(*main, TreePupilStatusHistory);
    // Read after the history command has run, so this is the history and not the pupil's own page.
    const wxString statuses = main->GetCurrentPage()->GetHtml();
    EXPECT_TRUE(statuses.Contains("Urlop od")) << statuses;
    EXPECT_TRUE(statuses.Contains(wxString::FromUTF8("Cofnięcie zmiany statusu na Urlop"))) << statuses;

    // Jan moves to 1B; 1A's page shows him gone.
    main->ShowGroup(first, false);
    wxTEST_DIALOG(Activate(*main, TreeGroupMovePupils),
                  ExpectAnswered<TFPrzenies>(
                      [&](TFPrzenies& dialog)
                      {
                          // Pupils are ticked by the surname in their caption. The message
                          // expected below, "Przeniesiono uczniów: 1", confirms that just one was
                          // moved.
                          for (unsigned i = 0; i < dialog.GetPupilList()->GetCount(); ++i)
                              if (dialog.GetPupilList()->GetString(i).Contains("Kowalski"))
                                  dialog.GetPupilList()->Check(i);
                          EXPECT_TRUE(dialog.SetTargetGroup(second));
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  test::BoxStartingWith(L"Przeniesiono uczniów: 1"));
    // The page on show is still that of 1A, refreshed after the move: Jan has gone and Anna, under
    // her corrected surname, is still there.
    EXPECT_FALSE(main->GetStartPage()->GetHtml().Contains("Kowalski"));
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains("Nowakowska"));

    // 1A's target is 1B on its "Promocja" page; the promotion takes Anna there.
    wxTEST_DIALOG(Activate(*main, TreeGroupEdit),
                  ExpectAnswered<TFKategoria>(
                      [&](TFKategoria& dialog)
                      {
                          // Texts the dialog only shows look so: none is left editable-looking.
                          for (const wxString& text : ReadOnlyButEnabled(&dialog))
                              ADD_FAILURE() << "read-only text looks editable: " << text;
                          // Asked again for a class that already exists, where the length must
                          // still come from the school.
                          EXPECT_EQ(dialog.GetInheritedLengthLabel()->GetLabel(), "4 (Rok)");
                          dialog.GetSiblingBox()->SelectId(second);
                          // Choosing an entry from code does not pass through the user's event, so
                          // the handler is called directly before saving.
                          dialog.OnSiblingChosen();
                          EXPECT_TRUE(dialog.Save());
                          return dialog.GetReturnCode();
                      }));
    // Three windows follow one another: the promotion dialog, the question answered with yes, and
    // the closing message. A missing or additional one would fail the step.
    wxTEST_DIALOG(Activate(*main, TreeGroupPromotionSave),
                  ExpectAnswered<TFPromocjaZapis>(
                      [&](TFPromocjaZapis& dialog)
                      {
                          // The dialog works on the group whose page is open, which is 1A and not
                          // its target.
                          EXPECT_EQ(dialog.GetGroupId(), first);
                          Press(dialog, wxEVT_BUTTON, wxID_OK);
                          return dialog.GetReturnCode();
                      }),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("promotion question"),
                  BoxStartingWith(L"Zapis promocji został wykonany"));
    // Read from the database, so the promotion is proved by the stored group and not just by what
    // the pages show.
    EXPECT_EQ(Scalar(("SELECT ID_KATEGORIA FROM KLIENT WHERE ID_KLIENT = " + std::to_string(anna)).c_str()),
              std::to_string(second));
    EXPECT_FALSE(main->GetStartPage()->GetHtml().Contains("Nowakowska")) << "1A's page shown again";

    // Both pupils keep both periods, each from its own day.
    for (const long pupil : {jan, anna})
    {
        main->ShowPupil(pupil);
        wxTEST_DIALOG(Activate(*main, TreePupilGroupHistory),
                      ExpectAnswered<TFGrupyUczen>(
                          [&](TFGrupyUczen& dialog)
                          {
                              // Both pupils end up with the same two dates although Jan was moved
                              // by hand and Anna promoted: the admission day for 1A, then the
                              // booking date for 1B.
                              EXPECT_EQ(HistoryColumn(dialog, "DATA1"),
                                        (std::vector<wxString>{"01-09-2026", BookingDate}))
                                  << pupil;
                              return wxID_CANCEL;
                          }));
    }

    // Anna's envelope previewed, then the program quits.
    wxTEST_DIALOG(Activate(*main, TreePupilEnvelope), ExpectAnswered<TFKoperta>(
                                                          [](TFKoperta& dialog)
                                                          {
                                                              EXPECT_TRUE(dialog.Confirm());
                                                              return wxID_OK;
                                                          }));
    // The preview is a separate top-level window and not a modal dialog, so it is searched for
    // among the open windows after the envelope dialog has been answered.
    ReportPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<ReportPreviewFrame*>(window))
            preview = found;
    ASSERT_NE(preview, nullptr);
    // Forced, so the preview cannot refuse to close before the main window goes.
    preview->Close(true);
    main->SetCloseMode(2);
    // Destroy just schedules a top-level window for deletion. The application's top window is
    // cleared so that it does not keep pointing at it, and the idle pass then carries the deletion
    // out.
    main->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    wxTheApp->ProcessIdle();
}

// Starts the walk in a child process and judges how that process ended, which a test cannot do for
// the process it runs in.
TEST(NewSchoolWalkExit, TheWalkEndsWithCodeZeroAndNoFolder)
{
    if (std::getenv(kWalkChild))
        GTEST_SKIP() << "the child's own run";
    // The dot in the filter keeps this suite out: "NewSchoolWalk.*" matches the walk but not
    // "NewSchoolWalkExit".
    const FullExitResult walk = RunFullExitChild("NewSchoolWalk.*");
    // When the child did not exit by itself, the code holds the number of the signal that ended
    // it; otherwise it is the exit code checked next.
    EXPECT_TRUE(walk.exited) << "the walk ended by signal " << walk.code;
    EXPECT_EQ(0, walk.code) << "the walk failed: see its output above";
    // The message is built on failure alone, so front() is not reached while the list is empty.
    EXPECT_TRUE(walk.leftBehind.empty()) << "left behind: " << walk.leftBehind.front();
}
