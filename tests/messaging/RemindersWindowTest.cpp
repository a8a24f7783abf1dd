// Reminders from the main window's side tree on the real engine: written,
// listed, edited and deleted through the list page's links, for the
// operators and for a pupil; an edit of a reminder another workstation
// changed since it was read.
#include "controls/TRichEditField.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineExecute.h"
#include "core/TEngineQuery.h"
#include "messaging/TFInfoGlobal.h"
#include "messaging/TFInfoKlient.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Drives reminders through the main window as a user would: side tree commands open the dialogs
// and the list page, and the links of that page edit and delete. Each dialog is answered by a
// lambda inside wxTEST_DIALOG, and the outcome is read from the INFO table or from the page's
// HTML. The identifier read from INFO after the first save builds the links used later, so each
// test writes its reminder before it opens one. Two tests also write to the engine while a dialog
// or question is open, to play another workstation.
class RemindersWindowTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // When the base SetUp skipped or failed there is no engine to load dictionaries from. The
        // early return leaves main null, which TearDown relies on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadDictionaries());
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        // The configuration is opened just before main is created, so a null main also tells that
        // there is nothing to close here.
        if (main)
        {
            // The window goes first, while the configuration and the engine it was built on are
            // still there.
            CloseTestMainWindow(main);
            config.Close();
        }
        RealEngineTest::TearDown();
    }
    // The HTML of the start page as it is now. The tests search it for a reminder's text and for
    // the links that act on it.
    wxString Page() const { return main->GetStartPage()->GetHtml(); }
    // Sends the OK button's event to the dialog directly. The result is wxID_OK only when the
    // dialog accepted it; a dialog that refused keeps another return code and the result is
    // wxID_CANCEL, so an expectation can hand it on as its answer.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    // A pupil "Nowak Ewa" of a new group, the main window's current person.
    long AddCurrentPupil()
    {
        // The group is added first because the pupil's command carries its identifier as
        // ID_KATEGORIA. If either command fails the method returns 0 and the main window's current
        // person stays as it was, so callers assert that the result is not 0.
        TEngineQuery query;
        long group = 0, pupil = 0;
        if (!query.GetId("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"1\" NAZWA=\"1A\" PRZESTRZEN=\"GRUPA\"/>",
                         group) ||
            !query.GetId(
                wxString::Format("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"Nowak\" IMIE=\"Ewa\"/>"
                                 "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                                 "STATUS=\"1\"/></TRANSAKCJA>",
                                 group),
                pupil))
            return 0;
        // The pupil reminder commands of the side tree take no person as an argument; the test
        // sets the current one here before dispatching them.
        main->currentClientId = pupil;
        return pupil;
    }

    TempConfigStore config;
    TMain* main = nullptr;
};

TEST_F(RemindersWindowTest, AnOperatorsReminderIsWrittenListedEditedAndDeleted)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeReminderNew)),
                  ExpectAnswered<TFInfoGlobal>(
                      [](TFInfoGlobal& dialog)
                      {
                          dialog.GetEditor()->SetPlainText("Rada pedagogiczna");
                          dialog.GetModeBox()->SetSelection(TFInfoGlobal::ForChosen);
                          // The mode for chosen operators needs at least one of them, so this OK
                          // meets the box expected below and the dialog stays open. Changing the
                          // mode to all operators is enough for the next OK to pass.
                          PressOk(dialog); // no operator chosen
                          dialog.GetModeBox()->SetSelection(TFInfoGlobal::ForAll);
                          return PressOk(dialog);
                      }),
                  BoxStartingWith(wxString::FromUTF8("Określ operatora")));
    // The query needs no condition because the refused OK stored nothing and this is the only
    // reminder.
    const std::string id = Scalar("SELECT ID_INFO FROM INFO");
    // The three values are the reminder's type, its display mode and its operator. A reminder for
    // all is stored as 1|0|0, with no operator named.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || WYSWIETLANIE || '|' || ID_OPERATOR FROM INFO"), "1|0|0");

    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeReminderManage));
    EXPECT_NE(Page().Find("Rada pedagogiczna"), wxNOT_FOUND) << Page();
    // The later steps open this same link, so the test stops here if the page does not offer it.
    ASSERT_NE(Page().Find(wxString("INFO_KASUJ?x=") + id), wxNOT_FOUND);

    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_EDYTUJ?x=") + id)),
                  ExpectAnswered<TFInfoGlobal>(
                      [](TFInfoGlobal& dialog)
                      {
                          EXPECT_EQ(dialog.GetModeBox()->GetSelection(), TFInfoGlobal::ForAll);
                          dialog.GetEditor()->SetPlainText("Rada przeniesiona");
                          return PressOk(dialog);
                      }));
    // No tree command was dispatched since the edit, so the new text can be on the page only if
    // saving listed the reminders again.
    EXPECT_NE(Page().Find("Rada przeniesiona"), wxNOT_FOUND) << "the list again";
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO"), "1");

    // Answering no must leave the row, which the count after it confirms.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_KASUJ?x=") + id)),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("delete question, no"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO"), "1");
    // Changed by another workstation while the question was open: left, with the engine's text.
    wxTEST_DIALOG(
        EXPECT_TRUE(main->OpenLink(wxString("INFO_KASUJ?x=") + id)),
        ExpectAnswered<wxMessageDialog>(
            [&](wxMessageDialog*)
            {
                // The change number is read and used at once, so this edit is accepted. The
                // deletion confirmed by the yes below then meets a reminder changed after the
                // question was asked, and is refused with the box expected last.
                TEngineQuery read, other;
                EXPECT_TRUE(read.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%s\"/>", id)));
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand("<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"%s\" ZMIANA_NR=\"%s\"/>"
                                  "<TEKST>Rada w auli</TEKST></INFO>",
                                  id, read.GetField("ZMIANA_NR"))));
                return wxID_YES;
            }),
        BoxStartingWith(wxString::FromUTF8("Dane zostały zmienione przez innego operatora")));
    // The refused deletion left the row with the other workstation's text.
    EXPECT_EQ(Scalar("SELECT TEKST FROM INFO"), "Rada w auli");
    // Nothing changes the reminder during this question, so the same link now deletes it.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_KASUJ?x=") + id)),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("delete question"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO"), "0");
}

TEST_F(RemindersWindowTest, APupilsReminderKeepsItsModeAndPerson)
{
    // The pupil has to be current before the tree command is dispatched, and its identifier is
    // compared with the stored one below.
    const long pupil = AddCurrentPupil();
    ASSERT_NE(pupil, 0);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilReminderNew)),
                  ExpectAnswered<TFInfoKlient>(
                      [](TFInfoKlient& dialog)
                      {
                          dialog.GetEditor()->SetPlainText("Brak zdjęcia");
                          dialog.GetModeBox()->SetSelection(1);
                          return PressOk(dialog);
                      }));
    const std::string id = Scalar("SELECT ID_INFO FROM INFO");
    // A pupil's reminder has type 2, the chosen mode 1 and the pupil in ID_KLIENT, where the
    // operators' reminder above was checked by type 1 and ID_OPERATOR.
    EXPECT_EQ(Scalar("SELECT TYP || '|' || WYSWIETLANIE || '|' || ID_KLIENT FROM INFO"),
              "2|1|" + std::to_string(pupil));

    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilReminderManage));
    ASSERT_NE(Page().Find(wxString("INFO_K_EDYTUJ?x=") + id), wxNOT_FOUND) << Page();
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_K_EDYTUJ?x=") + id)),
                  ExpectAnswered<TFInfoKlient>(
                      [&](TFInfoKlient& dialog)
                      {
                          // The mode and the person must come from the stored reminder. OK is then
                          // pressed with nothing changed, so a value lost on loading would be
                          // written back and found by the query after it.
                          EXPECT_EQ(dialog.GetModeBox()->GetSelection(), 1);
                          EXPECT_EQ(dialog.GetPerson(), pupil);
                          return PressOk(dialog);
                      }));
    EXPECT_EQ(Scalar("SELECT WYSWIETLANIE FROM INFO"), "1") << "the mode kept";

    // The pupil's page shows the reminder after it; without one nothing opens.
    wxString shown;
    // The viewer's HTML is copied out in the lambda, because the viewer is there only while its
    // expectation runs.
    wxTEST_DIALOG(main->ShowPupil(pupil), ExpectAnswered<TFPrint>(
                                              [&](TFPrint& viewer)
                                              {
                                                  shown = viewer.GetHtml();
                                                  return wxID_CANCEL;
                                              }));
    EXPECT_NE(shown.Find(wxString::FromUTF8("Brak zdjęcia")), wxNOT_FOUND) << shown;
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_K_KASUJ?x=") + id)),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("delete question"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM INFO"), "0");
    // Called outside wxTEST_DIALOG on purpose: with the reminder deleted no viewer is expected,
    // and none would be answered.
    main->ShowPupil(pupil);
}

// "Only for me" and a text with the characters markup escapes come back as
// they were written, and an OK without a change keeps them.
TEST_F(RemindersWindowTest, ARemindersModeAndMarkupCharactersSurviveReopening)
{
    // An ampersand, both angle brackets and a Polish letter all have to pass through the engine's
    // markup and the editor unchanged.
    const wxString text = wxString::FromUTF8("Wizyta & <rodzice> > 2 osób");
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeReminderNew)),
                  ExpectAnswered<TFInfoGlobal>(
                      [&](TFInfoGlobal& dialog)
                      {
                          dialog.GetEditor()->SetPlainText(text);
                          dialog.GetModeBox()->SetSelection(TFInfoGlobal::OnlyMe);
                          return PressOk(dialog);
                      }));
    const std::string id = Scalar("SELECT ID_INFO FROM INFO");
    // Round 0 reads what the first save stored, and round 1 reads what the unchanged OK of round 0
    // wrote back. Escaping once too often on saving would turn & into &amp;, and the second round
    // would show it even if the first did not.
    for (int round = 0; round < 2; ++round)
        wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_EDYTUJ?x=") + id)),
                      ExpectAnswered<TFInfoGlobal>(
                          [&](TFInfoGlobal& dialog)
                          {
                              EXPECT_EQ(dialog.GetModeBox()->GetSelection(), TFInfoGlobal::OnlyMe) << round;
                              EXPECT_EQ(dialog.GetEditor()->GetPlainText(), text) << round;
                              return PressOk(dialog);
                          }));

    const long pupil = AddCurrentPupil();
    ASSERT_NE(pupil, 0);
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreePupilReminderNew)),
                  ExpectAnswered<TFInfoKlient>(
                      [&](TFInfoKlient& dialog)
                      {
                          dialog.GetEditor()->SetPlainText(text);
                          return PressOk(dialog);
                      }));
    // The operators' reminder from the first half is still in the table, so the type picks out the
    // pupil's.
    const std::string personal = Scalar("SELECT ID_INFO FROM INFO WHERE TYP = 2");
    for (int round = 0; round < 2; ++round)
        wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink(wxString("INFO_K_EDYTUJ?x=") + personal)),
                      ExpectAnswered<TFInfoKlient>(
                          [&](TFInfoKlient& dialog)
                          {
                              EXPECT_EQ(dialog.GetEditor()->GetPlainText(), text) << round;
                              return PressOk(dialog);
                          }));
}

TEST_F(RemindersWindowTest, AStaleReminderIsRefusedReadAgainAndSavedThen)
{
    wxTEST_DIALOG(EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeReminderNew)),
                  ExpectAnswered<TFInfoGlobal>(
                      [](TFInfoGlobal& dialog)
                      {
                          dialog.GetEditor()->SetPlainText("Zebranie");
                          return PressOk(dialog);
                      }));
    // The identifier is needed twice: for the edit link and for the commands that play the other
    // workstation.
    const std::string id = Scalar("SELECT ID_INFO FROM INFO");
    EXPECT_TRUE(main->GetSideTreeDispatcher().Dispatch(TreeReminderManage));
    wxTEST_DIALOG(
        EXPECT_TRUE(main->OpenLink(wxString("INFO_EDYTUJ?x=") + id)),
        ExpectAnswered<TFInfoGlobal>(
            [&](TFInfoGlobal& dialog)
            {
                // The other workstation read the reminder too and saves first,
                // shown to its operator only.
                TEngineQuery read;
                // Read while the dialog is already open, so the number belongs to the version the
                // dialog holds too. Whoever saves first with it wins; the other save is stale.
                EXPECT_TRUE(read.Execute(FormatCommand("<INFO TYP_AKCJI=\"DANE\" ID_INFO=\"%s\"/>", id)));
                EXPECT_TRUE(OtherWorkstation(FormatCommand(
                    "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_EDYTUJ ID_INFO=\"%s\" ZMIANA_NR=\"%s\" "
                    "WYSWIETLANIE=\"1\" "
                    "DATA_OD=\"%s\" DATA_DO=\"%s\" ID_OPERATOR=\"0\" TYP=\"1\"/><TEKST><![CDATA[Z innego "
                    "stanowiska]]></TEKST></INFO>",
                    id, read.GetField("ZMIANA_NR"), read.GetField("DATA_OD"), read.GetField("DATA_DO"))));
                // The typed text differs from both the first version and the other workstation's,
                // so the checks can tell whose text is where.
                dialog.GetEditor()->SetPlainText("Zebranie przeniesione");
                // One OK opens two boxes in turn: the refusal, where yes asks for the reminder to
                // be read again, and then a message that repeats what was typed here.
                wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                              ExpectAnswered<wxMessageDialog>(
                                  [](wxMessageDialog& box)
                                  {
                                      EXPECT_TRUE(box.GetMessage().Contains(
                                          wxString::FromUTF8("Treść: Zebranie przeniesione")))
                                          << box.GetMessage();
                                      // Shown as read, not chosen here: the other save's way stands.
                                      EXPECT_FALSE(box.GetMessage().Contains(wxString::FromUTF8("Sposób")))
                                          << box.GetMessage();
                                      return wxID_OK;
                                  }));
                // The refused save leaves the dialog open, and the mode box now shows the value 1
                // the other workstation stored, which is OnlyMe.
                EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                EXPECT_EQ(dialog.GetModeBox()->GetSelection(), int(TFInfoGlobal::OnlyMe));
                EXPECT_EQ(Scalar("SELECT TEKST FROM INFO"), "Z innego stanowiska") << "the first save kept";
                // The text is typed again after the reload, and this OK saves over the version
                // just read.
                dialog.GetEditor()->SetPlainText("Zebranie przeniesione");
                return PressOk(dialog);
            }));
    EXPECT_NE(Page().Find("Zebranie przeniesione"), wxNOT_FOUND) << Page();
}
} // namespace
