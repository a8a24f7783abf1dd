// Wards and guardians reached through the main window on the real engine: a
// new ward from the pupil menu, then its branch's edit, status change and
// envelope; a guardian's status change and envelope from the guardian's
// branch.
#include "controls/wxMaskedTextCtrl.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "enrolment/TFStatus.h"
#include "enrolment/TFUsunDanychUczniow.h"
#include "enrolment/TFWychowanek.h"
#include "forms/TPOsoba.h"
#include "forms/TPUczen.h"
#include "people/TFKoperta.h"
#include "people/TFOpiekun.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives the real main window: a menu command or side tree item opens a dialog, and a step given
// to wxTEST_DIALOG fills or checks it and returns its answer. Saving a new person moves the side
// tree to that person's branch, and the later steps of a test rely on being there. SetUp builds
// the engine data, dictionaries and window in that order, and TearDown closes the window before
// the engine goes. The date format and the options are shared by the whole program, so both are
// set at the start and again at the end.
class WardRoadsTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base SetUp can skip or fail without leaving this function, so its result is checked
        // before anything is changed.
        if (IsSkipped() || HasFatalFailure())
            return;
        keptFormat = SessionDateFormat;
        SessionDateFormat = "dd-mm-yyyy";
        // The same text with no options in it is loaded before the window exists and again in
        // TearDown.
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        group = AddGroupThroughDialog(1, "Motylki");
        // Without a group the setup ends here, main stays null and TearDown has no window to
        // close.
        ASSERT_GT(group, 0);
        ASSERT_TRUE(LoadDictionaries());
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        // Needed before a test picks a command through Menu().
        main->BuildCommandBars();
    }
    // Undoes the setup from the window down, so the window closes while the configuration and
    // engine are still there. The checks on main and on the open configuration cover a setup that
    // stopped halfway.
    void TearDown() override
    {
        if (main)
            CloseTestMainWindow(main);
        SystemOptions.LoadFromText("<OPCJE/>");
        SessionDateFormat = keptFormat;
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // Finds a text field by its name. The cast gives null both for a missing field and for a
    // control of another kind, and the failure then names the field. ChangeValue sends no text
    // event, unlike SetValue, so handlers for typing do not run.
    static void Set(TPOsoba* panel, const char* field, const wxString& value)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(panel->FindField(field));
        ASSERT_NE(text, nullptr) << field;
        text->ChangeValue(value);
    }

    // Gives the step an answer to end the dialog with. When the save is refused the return code is
    // not wxID_OK, for example still 0, and the result becomes wxID_CANCEL, so the dialog closes
    // instead of reporting a save.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    void Menu(long id) { PickMenuCommand(*main, id); }

    // A missing item is reported with its id, and the test goes on.
    void Activate(long id) { EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), id)) << id; }

    // A ready envelope dialog shows its size choice; Cancel prints nothing.
    static auto EnvelopeShown()
    {
        return ExpectAnswered<TFKoperta>(
            [](TFKoperta& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), "Rodzaj koperty");
                return wxID_CANCEL;
            });
    }

    wxString keptFormat;
    TempConfigStore config;
    long group = 0;
    // Null until SetUp has got as far as making the window, which TearDown relies on.
    TMain* main = nullptr;
};
} // namespace

TEST_F(WardRoadsTest, NewWardFromThePupilMenuThenItsBranchEditsChangesStatusAndPrintsAnEnvelope)
{
    // The step runs while the menu command waits in the modal dialog. Its answer is the result of
    // PressOk, so a refused save shows up as a missing row in the query below.
    wxTEST_DIALOG(Menu(CmdWardNew), ExpectAnswered<TFWychowanek>(
                                        [this](TFWychowanek& dialog)
                                        {
                                            EXPECT_EQ(dialog.GetTitle(), L"Dane wychowanka");
                                            TPOsoba* person = dialog.GetPersonPanel();
                                            Set(person, "IMIE", L"Zosia");
                                            Set(person, "NAZWISKO", L"Wróbel");
                                            Set(person, "A_ULICA", L"Krótka");
                                            Set(person, "A_MIEJSCOWOSC", L"Sandomierz");
                                            TPUczen* ward = dialog.GetPupilPanel();
                                            ward->SetGroup(group);
                                            // The first type in the list is the one saved as TYP
                                            // 10, which the query below filters by.
                                            ward->typeList->SetSelection(0);
                                            // Written in the day format that SetUp put in
                                            // SessionDateFormat.
                                            ward->admissionDate->SetValue("01-09-2024");
                                            return PressOk(dialog);
                                        }));
    // The name is kept in OSOBA and the type in KLIENT, and ID_DANE joins the two.
    const std::string client =
        Scalar("SELECT k.ID_KLIENT FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE "
               "WHERE o.NAZWISKO = 'Wróbel' AND k.TYP = 10");
    // Both an error and an empty answer must stop the test, because std::stol below throws on text
    // without a number.
    ASSERT_NE(client, "<error>");
    ASSERT_NE(client, "");
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Client), std::stol(client));
    // The items activated next belong to this branch, so the save has to have led here.
    EXPECT_EQ(BranchWard, main->GetSideTree()->GetBranchId());
    EXPECT_TRUE(main->GetStartPage()->GetHtml().Contains(L"Wróbel"));

    // This step and the ones after it answer Cancel: they prove that the item opens the right
    // dialog for this ward and save nothing.
    wxTEST_DIALOG(Activate(TreeWardEdit),
                  ExpectAnswered<TFWychowanek>(
                      [](TFWychowanek& dialog)
                      {
                          EXPECT_EQ(dialog.GetPersonPanel()->GetAnswerField("NAZWISKO"), L"Wróbel");
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeWardStatusChange),
                  ExpectAnswered<TFStatusWychowanek>(
                      [](TFStatusWychowanek& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Status wychowanka");
                          EXPECT_FALSE(dialog.GetStatusText()->GetLabel().empty());
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeWardEnvelope), EnvelopeShown());

    // The group's deletion of its wards' data speaks of wards.
    main->GetSideTree()->ShowBranch(BranchKindergartenGroup, group);
    // Answered with Cancel, so the wards' data stay and only the title is checked.
    wxTEST_DIALOG(Activate(TreeKindergartenGroupDeleteWardsData),
                  ExpectAnswered<TFUsunDanychUczniow>(
                      [](TFUsunDanychUczniow& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Usunięcie danych wychowanków");
                          return wxID_CANCEL;
                      }));

    // The ward search leaves the short branch with "Nowy wychowanek".
    main->GetSideTree()->ShowBranch(BranchWardOperations, 0);
    // The search starts at the root, and an item that is not found comes back as one that is not
    // IsOk.
    EXPECT_TRUE(
        FindSideTreeItem(*main->GetSideTree(), main->GetSideTree()->GetRootItem(), TreeWardNew).IsOk());
}

TEST_F(WardRoadsTest, GuardiansBranchChangesStatusAndPrintsAnEnvelope)
{
    // Only the person's fields are filled: a guardian is saved here without a group or an
    // admission date.
    wxTEST_DIALOG(Menu(CmdGuardianNew), ExpectAnswered<TFOpiekun>(
                                            [](TFOpiekun& dialog)
                                            {
                                                TPOsoba* person = dialog.GetPersonPanel();
                                                Set(person, "IMIE", L"Marek");
                                                Set(person, "NAZWISKO", L"Zieliński");
                                                Set(person, "A_ULICA", L"Długa");
                                                Set(person, "A_MIEJSCOWOSC", L"Tarnów");
                                                return PressOk(dialog);
                                            }));
    // Fatal checks, since the status and envelope items below need the guardian's branch and a
    // current client.
    ASSERT_EQ(BranchGuardian, main->GetSideTree()->GetBranchId());
    ASSERT_NE(main->GetCurrentRecord(CurrentRecord::Client), 0);

    wxTEST_DIALOG(Activate(TreeGuardianStatusChange),
                  ExpectAnswered<TFStatusOpiekun>(
                      [](TFStatusOpiekun& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Status opiekuna");
                          EXPECT_FALSE(dialog.GetStatusText()->GetLabel().empty());
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(Activate(TreeGuardianEnvelope), EnvelopeShown());
}

// "Nowy wychowanek" twice from the pupil menu: once a dialog has closed the
// next is made ahead while the program idles and shown as a fresh one
// (texts, values, list items, places, focus, Tab walk), saving the same
// rows; "Edytuj" of the ward's branch shows its own ward in the one made
// ahead.
TEST_F(WardRoadsTest, DialogMadeAheadIsTheSameAsAFreshOne)
{
    // Set by each save, so after the comparison it holds the ward saved last.
    long saved = 0;
    // Enters the same data each time except for the surname, which is what the two wards are told
    // apart by in the database.
    const auto save = [&](TFWychowanek& dialog, const wchar_t* surname)
    {
        TPOsoba* person = dialog.GetPersonPanel();
        Set(person, "IMIE", L"Zosia");
        Set(person, "NAZWISKO", surname);
        Set(person, "A_ULICA", L"Krótka");
        Set(person, "A_MIEJSCOWOSC", L"Sandomierz");
        TPUczen* ward = dialog.GetPupilPanel();
        ward->SetGroup(group);
        ward->typeList->SetSelection(0);
        ward->admissionDate->SetValue("01-09-2024");
        const int code = PressOk(dialog);
        // Read after the press, because a new ward has no saved id before it.
        saved = dialog.GetClientId();
        return code;
    };
    // Picks the ward by surname but leaves the surname and the ids out of the result, so two wards
    // entered alike give equal strings.
    const auto rows = [this](const char* surname)
    {
        return Scalar(
            (std::string("SELECT k.TYP || '|' || k.STATUS || '|' || k.ID_KATEGORIA || '|' || k.DATA1 "
                         "|| '|' || o.IMIE || '|' || o.A_ULICA || '|' || o.A_MIEJSCOWOSC FROM KLIENT k "
                         "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE o.NAZWISKO = '") +
             surname + "'")
                .c_str());
    };
    // The helper opens the dialog through the same menu command for both rounds, and the flag
    // tells the step which one it is in: "Lis" is saved in the fresh dialog and "Sowa" in the one
    // made ahead.
    const SeenAtOpening fresh =
        MadeAheadAsFresh<TFWychowanek>([this] { Menu(CmdWardNew); }, [&](TFWychowanek& dialog, bool ahead)
                                       { return save(dialog, ahead ? L"Sowa" : L"Lis"); });
    // Two empty results would also be equal, so one is first shown to hold a row.
    EXPECT_FALSE(rows("Lis").empty());
    EXPECT_EQ(rows("Lis"), rows("Sowa"));
    ASSERT_GT(saved, 0);
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Client), saved);

    // The edit must load the ward just saved into a window that was made before anyone asked for
    // it. The id and the surname together show that it is not blank or filled for somebody else.
    InTheOneMadeAhead<TFWychowanek>([this] { Activate(TreeWardEdit); },
                                    [&](TFWychowanek& dialog)
                                    {
                                        EXPECT_EQ(dialog.GetClientId(), saved);
                                        EXPECT_EQ(dialog.GetPersonPanel()->GetAnswerField("NAZWISKO"),
                                                  "Sowa");
                                        // The cast makes the lambda return int and not the
                                        // wxWidgets enumeration type.
                                        return int(wxID_CANCEL);
                                    });
    // Placed last so that the checks above have already counted. A failure among them still fails
    // the test, and the skip only tells that focus was left out.
    if (!fresh.focused)
        GTEST_SKIP() << "no input focus on this display: focus and Tab not compared";
}
