// The guardian's record through the real engine, reached from the main
// window's side tree: a guardian edited and a new one added, each shown
// again afterwards.
#include "commands/TTree_menu.h"
#include "core/CommandIds.h"
#include "core/Dictionaries.h"
#include "forms/TPEmail.h"
#include "forms/TPOsoba.h"
#include "forms/TPUwagi.h"
#include "people/TFOpiekun.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/MadeAheadRoad.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"
#include <gtest/gtest.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test starts with one saved guardian and an open main window. The window is made last, so
// main stays null when SetUp stops early, and it is closed before the configuration store it may
// still use.
class GuardianRecordTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // A guardian as the guardian record's transaction saves him.
        guardian = AddPersonThroughCommand("OPIEKUN", "Nowak", "Adam", "TYP=\"11\" STATUS=\"1\"",
                                           "A_ULICA=\"Polna\" A_MIEJSCOWOSC=\"Bochnia\"");
        ASSERT_GT(guardian, 0);
        // ID_DANE is the key of the guardian's row in OSOBA. It is kept so that the edit test can
        // tell an updated person from a replaced one.
        person = Scalar(("SELECT ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(guardian)).c_str());
        ASSERT_TRUE(LoadDictionaries()); // as at log-in
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        // Null when SetUp returned before the window was made.
        if (main)
        {
            test::CloseTestMainWindow(main);
        }
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    void ActivateSideTreeItem(long id)
    {
        // The test:: prefix is needed, because the member's own name hides the helper of the same
        // name. A miss is reported with the item's id and the test goes on.
        EXPECT_TRUE(test::ActivateSideTreeItem(*main->GetSideTree(), id)) << id;
    }

    // OK as the operator presses it; the dialog's end code.
    static int GuardianRecordPressOk(TFOpiekun& dialog)
    {
        // The event goes straight to the dialog, so its OK handler has finished by the time the
        // return code is read.
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(press);
        // Any other code, such as the one left when the handler did not end the dialog, counts as
        // Cancel. The modal answer thus always gets one of two codes.
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    TempConfigStore config;
    TMain* main = nullptr;
    long guardian = 0;
    std::string person;
};
} // namespace

TEST_F(GuardianRecordTest, EditedFromTheSideTreeKeepsItsKindAndShowsAgain)
{
    // The side tree's edit item takes no id of its own, so the guardian is first made the current
    // record through his link.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_OPIEKUNA?ID=%ld", guardian)));
    wxTEST_DIALOG(ActivateSideTreeItem(TreeGuardianEdit),
                  ExpectAnswered<TFOpiekun>(
                      [this](TFOpiekun& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), L"Dane opiekuna");
                          EXPECT_EQ(dialog.GetClientId(), guardian);
                          // A guardian's record has two pages only, and the panels that belong to
                          // other kinds of person are not made: their getters return null.
                          EXPECT_EQ(dialog.GetNotebook()->GetPageCount(), 2u);
                          EXPECT_EQ(dialog.GetPupilPanel(), nullptr);
                          EXPECT_EQ(dialog.GetWorkplacePanel(), nullptr);
                          EXPECT_EQ(dialog.GetPersonPanel()->GetAnswerField("NAZWISKO"), "Nowak");
                          // A Polish letter and angle brackets, so that the remark shows whether
                          // it travels through the saving transaction as plain text.
                          dialog.GetRemarksPanel()->SetText(L"Dzwonić po 16 <pilne>");
                          return GuardianRecordPressOk(dialog);
                      }));
    EXPECT_EQ(wxString::FromUTF8(
                  Scalar(("SELECT OPIS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(guardian)).c_str())),
              L"Dzwonić po 16 <pilne>");
    // One comparison for two rules: the client is still of kind 11 and still points to the same
    // OSOBA row as before the edit.
    EXPECT_EQ(
        Scalar(("SELECT TYP || '|' || ID_DANE FROM KLIENT WHERE ID_KLIENT = " + std::to_string(guardian))
                   .c_str()),
        "11|" + person);
    // After saving, the side tree stands on the guardian's branch and he is the current client
    // again.
    EXPECT_EQ(BranchGuardian, main->GetSideTree()->GetBranchId());
    EXPECT_EQ(main->GetCurrentRecord(CurrentRecord::Client), guardian);
}

TEST_F(GuardianRecordTest, NewGuardianSavedAndShownCancelShowsNothing)
{
    // The first round comes from the menu and is cancelled, the second from the side tree and is
    // saved.
    wxCommandEvent menu(wxEVT_MENU, CmdGuardianNew);
    wxTEST_DIALOG(main->ProcessWindowEvent(menu),
                  ExpectAnswered<TFOpiekun>([](TFOpiekun&) { return wxID_CANCEL; }));
    main->GetSideTree()->ShowBranch(BranchGuardianOperations, 0);
    // The one client is the guardian made by SetUp, so the cancelled dialog has saved nothing.
    EXPECT_EQ(Scalar("SELECT count(*) FROM KLIENT"), "1");
    EXPECT_EQ(BranchGuardianOperations, main->GetSideTree()->GetBranchId());

    wxTEST_DIALOG(ActivateSideTreeItem(TreeGuardianNew),
                  ExpectAnswered<TFOpiekun>(
                      [](TFOpiekun& dialog)
                      {
                          // Only the first pair names its type; the list's element type is deduced
                          // from it and the bare braces after it are converted to the same pair.
                          for (const auto& [field, value] : {std::pair{"NAZWISKO", "Zieliński"},
                                                             {"IMIE", "Marek"},
                                                             {"A_ULICA", "Długa"},
                                                             {"A_MIEJSCOWOSC", "Tarnów"}})
                          {
                              auto* text =
                                  dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field));
                              EXPECT_NE(text, nullptr) << field;
                              // An ASSERT cannot be used in a lambda that returns a code, so a
                              // missing field is reported above and then stepped over here.
                              if (text)
                                  text->ChangeValue(wxString::FromUTF8(value));
                          }
                          return GuardianRecordPressOk(dialog);
                      }));
    // With the fixture's guardian left out, the new client is the only row. The text has the form
    // id|kind|surname, for instance "2|11|Zieliński".
    const std::string saved = Scalar(("SELECT k.ID_KLIENT || '|' || k.TYP || '|' || o.NAZWISKO FROM KLIENT k "
                                      "JOIN OSOBA o ON o.ID_OSOBA = k.ID_DANE WHERE k.ID_KLIENT <> " +
                                      std::to_string(guardian))
                                         .c_str());
    EXPECT_NE(saved.find("|11|"), std::string::npos) << saved;
    EXPECT_EQ(BranchGuardian, main->GetSideTree()->GetBranchId());
    // The part before the first bar is the new client's id, which must now be the current record.
    EXPECT_EQ(std::to_string(main->GetCurrentRecord(CurrentRecord::Client)),
              saved.substr(0, saved.find('|')));
}

// "Nowy" twice from the main window: once a dialog has closed the next is
// made ahead while the program idles and shown as a fresh one (texts,
// values, places, focus, Tab walk), saving the same rows; "Edytuj" of the
// side tree shows its own guardian in the one made ahead.
TEST_F(GuardianRecordTest, DialogMadeAheadIsTheSameAsAFreshOne)
{
    // The surname is the one value that differs between the two savings, so that each row can be
    // found again afterwards.
    const auto save = [](TFOpiekun& dialog, const char* surname)
    {
        for (const auto& [field, value] : {std::pair{"NAZWISKO", surname},
                                           {"IMIE", "Marek"},
                                           {"A_ULICA", "Długa"},
                                           {"A_MIEJSCOWOSC", "Tarnów"}})
            if (auto* text = dynamic_cast<wxTextCtrl*>(dialog.GetPersonPanel()->FindField(field)))
                text->ChangeValue(wxString::FromUTF8(value));
        return GuardianRecordPressOk(dialog);
    };
    // Reads kind, status, first name and address of the person with this surname. The surname and
    // the ids are left out, since they must differ between two otherwise equal records.
    const auto rows = [this](const char* surname)
    {
        return Scalar((std::string("SELECT k.TYP || '|' || k.STATUS || '|' || o.IMIE || '|' || o.A_ULICA || "
                                   "'|' || o.A_MIEJSCOWOSC FROM KLIENT k JOIN OSOBA o ON o.ID_OSOBA = "
                                   "k.ID_DANE WHERE o.NAZWISKO = '") +
                       surname + "'")
                          .c_str());
    };
    // The way both dialogs are opened; each call sends the menu command once more.
    const Road menu = [this]
    {
        wxCommandEvent event(wxEVT_MENU, CmdGuardianNew);
        main->ProcessWindowEvent(event);
    };
    // The flag tells the dialog made ahead from the fresh one: the fresh one is saved as Lis, the
    // other as Sowa.
    const SeenAtOpening fresh = MadeAheadAsFresh<TFOpiekun>(menu, [&](TFOpiekun& dialog, bool ahead)
                                                            { return save(dialog, ahead ? "Sowa" : "Lis"); });
    // Checked first, because two surnames that both gave nothing would also compare equal.
    EXPECT_FALSE(rows("Lis").empty());
    EXPECT_EQ(rows("Lis"), rows("Sowa"));

    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_OPIEKUNA?ID=%ld", guardian)));
    // The waiting dialog was not made for any particular guardian, so his id and surname must be
    // filled in when it is shown. It is cancelled and the record stays as it was.
    InTheOneMadeAhead<TFOpiekun>([this] { ActivateSideTreeItem(TreeGuardianEdit); },
                                 [this](TFOpiekun& dialog)
                                 {
                                     EXPECT_EQ(dialog.GetClientId(), guardian);
                                     EXPECT_EQ(dialog.GetPersonPanel()->GetAnswerField("NAZWISKO"), "Nowak");
                                     // The cast makes the lambda return an int and not the
                                     // enumeration wxID_CANCEL belongs to.
                                     return int(wxID_CANCEL);
                                 });
    // Kept for the end because a skip leaves the test at once; the saved rows and the edited
    // guardian have been checked by then.
    if (!fresh.focused)
        GTEST_SKIP() << "no input focus on this display: focus and Tab not compared";
}
