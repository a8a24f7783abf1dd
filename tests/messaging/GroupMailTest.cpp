// E-mail to a group reached through the main window on the real engine and
// the local SMTP stand-in: the group's "Wyślij e-mail", two persons ticked,
// the compose window filled (files attached too), OK; the result log and the
// server agree.
#include "controls/SessionDatePicker.h"
#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "controls/TFLogList.h"
#include "controls/TRichEditField.h"
#include "controls/wxImportListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DomainCodes.h"
#include "core/EngineLibrary.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TextHelpers.h"
#include "forms/TFDaneDod1.h"
#include "messaging/TFMail.h"
#include "messaging/TFMailGrupa.h"
#include "messaging/TFSmsGrupa.h"
#include "messaging/TFXMail.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/SilentPort.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Holds what the mail tests share: the real engine's database, a temporary configuration, one
// group and a main window. The tests add an account and persons through engine commands, then
// start the send from the side tree as a user would. The static helpers build the answers to the
// dialogs that follow.
class GroupMailTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Leaving early keeps main null and the configuration closed, which
        // TearDown allows for.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The options outlive a single test, so each one starts from a document without entries.
        SystemOptions.LoadFromText("<OPCJE/>");
        config.Open();
        // The group is made through its dialog before the main window exists. If that fails, the
        // assertion below leaves SetUp with main still null.
        group = AddGroupThroughDialog(1, "Klasa 2B");
        ASSERT_GT(group, 0);
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the window first, then the configuration, and
        // the engine last, so nothing is closed while the window still stands on it.
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // As the mail-account dialog and the new-pupil window save them.
    void AddAccount(const SmtpStandIn& server) { AddAccount(server.port()); }
    void AddAccount(const std::string& port)
    {
        TEngineQuery query;
        ASSERT_TRUE(query.ExecuteWrite(
            FormatCommand("<MAIL_KONTO TYP_AKCJI=\"DODAJ\" ADRES_E_MAIL=\"sekretariat@szkola.example\" "
                          "NAZWA_KONTA=\"Sekretariat\" "
                          "ADRES_SERWERA=\"127.0.0.1\" PORT=\"%s\" SZYFROWANIE=\"0\" UZYTKOWNIK=\"szkola\" "
                          "HASLO=\"sekret\" "
                          "DO_WIADOMOSCI=\"\" DO_WIADOMOSCI_UKRYTE=\"\"><PODPIS></PODPIS></MAIL_KONTO>",
                          wxString(port))));
    }
    long AddPupil(const wxString& surname, const wxString& mail, const wxString& consent)
    {
        return AddPupilTo(group, surname, mail, consent);
    }
    // Saves the person and the client in one transaction. ID_DANE goes out as 0, since the person
    // is created by the same transaction and has no id yet while the text is built. The values
    // follow the placeholders in order: surname, address, consent, and the group last.
    long AddPupilTo(long into, const wxString& surname, const wxString& mail, const wxString& consent)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.GetId(
            FormatCommand(
                "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Ola\" E_MAIL=\"%s\" "
                "WYS_MAIL=\"%s\"/>"
                "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                surname, mail, consent, into),
            id));
        // A failed save is reported but does not stop the test, and the id then stays 0 unless the
        // query wrote something else. Tests that build on the id check it themselves.
        return id;
    }

    // Sends the OK click to the dialog and lets its own handler decide. The result is wxID_OK only
    // if the handler left that as the return code; otherwise it is wxID_CANCEL, so an entry the
    // dialog refused does not count as accepted.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }

    // The group's mail dialog with the given rows ticked by hand.
    static auto TickedByUser(std::vector<int> rows)
    {
        // The lambda runs later, when the dialog opens, and by then this function has returned.
        // That is why rows is captured by value.
        return ExpectAnswered<TFMailGrupa>(
            [rows](TFMailGrupa& dialog)
            {
                for (const int row : rows)
                    EXPECT_TRUE(dialog.GetOffered()->ToggleByUser(row));
                return PressOk(dialog);
            });
    }

    // The compose window with a short message typed.
    static auto ComposedMeeting()
    {
        return ExpectAnswered<TFXMail>(
            [](TFXMail& dialog)
            {
                // ChangeValue fills the field without sending the text event that SetValue would
                // send.
                dialog.GetSubject()->ChangeValue("Zebranie");
                dialog.GetBody()->SetPlainText("Zapraszamy.");
                return PressOk(dialog);
            });
    }

    TempConfigStore config;
    // These starting values matter for an early end of SetUp: a null main tells TearDown there is
    // no window to close.
    long group = 0;
    TMain* main = nullptr;
};

TEST_F(GroupMailTest, GroupsSendMailGoesToTheTickedPersonsOneByOne)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Five pupils for the two pages of the dialog: three have an address and consent, Dudek has no
    // consent and Ekiert has no address. The first three must be offered and the last two skipped.
    AddPupil("Adamska", "adamska@dom.example", "1");
    AddPupil("Borowa", "borowa@dom.example", "1");
    AddPupil("Cicha", "cicha@dom.example", "1");
    AddPupil("Dudek", "dudek@dom.example", "0");
    AddPupil("Ekiert", "", "1");

    main->ShowGroup(group, false);
    int logRows = 0;
    wxString results;
    // The whole send runs inside this one call: the choice of persons, the compose window and the
    // log open one after another, and the expectations are met in that order. The values gathered
    // in the log are therefore complete once the statement ends.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  ExpectAnswered<TFMailGrupa>(
                      [](TFMailGrupa& dialog)
                      {
                          TCheckListView& offered = *dialog.GetOffered();
                          TCellListView& skipped = *dialog.GetSkipped();
                          EXPECT_EQ(offered.GetItemCount(), 3);
                          EXPECT_EQ(offered.GetItemText(1, 1), "Borowa");
                          EXPECT_EQ(offered.GetItemText(1, 3), "borowa@dom.example");
                          EXPECT_EQ(skipped.GetItemCount(), 2);
                          wxString skippedRows;
                          // Builds one text such as "Dudek:powód;Ekiert:powód;". The real reason
                          // is replaced by a fixed word, so the check asks that a reason is given
                          // without tying itself to its wording.
                          for (long i = 0; i < skipped.GetItemCount(); ++i)
                              skippedRows += skipped.GetItemText(i, 0) + ":" +
                                             (skipped.GetItemText(i, 3).empty() ? "" : "powód") + ";";
                          EXPECT_EQ(skippedRows, "Dudek:powód;Ekiert:powód;");
                          // The toolbar's tick-all and untick-all, then two ticked by hand.
                          for (const int tool : {TFMailGrupa::ID_CHECK_ALL, TFMailGrupa::ID_UNCHECK_ALL})
                          {
                              wxCommandEvent click(wxEVT_TOOL, tool);
                              dialog.GetToolbar()->ProcessWindowEvent(click);
                              EXPECT_EQ(offered.GetCheckedCount(), tool == TFMailGrupa::ID_CHECK_ALL ? 3 : 0);
                          }
                          // After untick-all no row is marked, so these two calls leave exactly
                          // rows 0 and 2 ticked. Borowa in row 1 stays out, and the server must
                          // get nothing for her.
                          EXPECT_TRUE(offered.ToggleByUser(0));
                          EXPECT_TRUE(offered.ToggleByUser(2));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFXMail>(
                      [](TFXMail& dialog)
                      {
                          dialog.GetSubject()->ChangeValue(wxString::FromUTF8("Zebranie w środę"));
                          dialog.GetBody()->SetPlainText(wxString::FromUTF8("Zapraszamy o 17:00."));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>(
                      [&](TFLogList& log)
                      {
                          logRows = log.GetList()->GetItemCount();
                          for (int i = 0; i < logRows; ++i)
                              results += log.GetList()->GetItemText(i, 2) + ";";
                          // The log is only read and then closed; the sending has already filled
                          // its rows.
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(logRows, 2);
    EXPECT_EQ(results, "OK;OK;");
    const auto messages = server.messages();
    // Two messages with one recipient each, not one message to both: a recipient must not see the
    // other's address.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "adamska@dom.example");
    EXPECT_EQ(messages[1].recipients, "cicha@dom.example");
    EXPECT_NE(messages[0].text.find("Zapraszamy o 17:00."), std::string::npos);
}

// The send's log shows a recipient with a long address whole in its row.
TEST_F(GroupMailTest, TheLogShowsALongRecipientWhole)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Both the surname and the address are long, so a column of a fixed ordinary width would cut
    // them.
    AddPupil(wxString::FromUTF8("Konstantynopolitańczykiewicz"),
             "aleksandra.konstantynopolitanczykiewicz@szkola-podstawowa.example", "1");
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)), TickedByUser({0}),
                  ComposedMeeting(),
                  ExpectAnswered<TFLogList>(
                      [](TFLogList& log)
                      {
                          wxListCtrl& list = *log.GetList();
                          EXPECT_EQ(list.GetItemCount(), 1);
                          // Starts at column 1, so column 0 is not measured. Every other column
                          // must be at least as wide as its text in the list's own font plus 8
                          // pixels; a text 300 pixels wide needs a column of 308.
                          for (int column = 1; column < list.GetColumnCount(); ++column)
                          {
                              const wxString text = list.GetItemText(0, column);
                              EXPECT_GE(list.GetColumnWidth(column), list.GetTextExtent(text).x + 8)
                                  << "cut: " << text;
                          }
                          return wxID_CANCEL;
                      }));
}

// A recipient the mail server refuses is told so in the send's log, the
// server's answer named; the next one goes.
TEST_F(GroupMailTest, ARecipientTheServerRefusesIsToldAsRefused)
{
    SmtpStandIn::Options options{"szkola", "sekret"};
    options.refused = "nieznana@dom.example";
    SmtpStandIn server(options);
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // The refused person comes first in the list. A send that stopped at the first refusal would
    // leave Borowa without her message, and the checks below would show it.
    AddPupil("Adamska", "nieznana@dom.example", "1");
    AddPupil("Borowa", "borowa@dom.example", "1");
    main->ShowGroup(group, false);
    wxString results;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  TickedByUser({0, 1}), ComposedMeeting(),
                  ExpectAnswered<TFLogList>(
                      [&results](TFLogList& log)
                      {
                          // Joins the result in column 2 and the message in column 3, giving one
                          // "result:message;" entry for each row.
                          for (int i = 0; i < log.GetList()->GetItemCount(); ++i)
                              results += log.GetList()->GetItemText(i, 2) + ":" +
                                         log.GetList()->GetItemText(i, 3) + ";";
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(results,
              wxString::FromUTF8("BŁĄD:Serwer poczty odrzucił wiadomość (odpowiedź 550);OK:Wysłano;"));
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].recipients, "borowa@dom.example");
}

// A mail server that refuses the connection costs the send one try: the log
// shows every recipient waiting for a later send with one message.
TEST_F(GroupMailTest, AServerOutOfReachLeavesEveryRecipientWaitingWithOneMessage)
{
    // A port that refuses connections takes the place of the mail server. It is held until the
    // dialogs are done, so that the answer stays the same for the whole send.
    SilentPort closed(SilentPort::Kind::Refusing);
    ASSERT_FALSE(closed.Port().empty());
    AddAccount(closed.Port());
    AddPupil("Adamska", "adamska@dom.example", "1");
    AddPupil("Borowa", "borowa@dom.example", "1");
    main->ShowGroup(group, false);
    wxString results;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  TickedByUser({0, 1}), ComposedMeeting(),
                  ExpectAnswered<TFLogList>(
                      [&results](TFLogList& log)
                      {
                          for (int i = 0; i < log.GetList()->GetItemCount(); ++i)
                              results += log.GetList()->GetItemText(i, 2) + ":" +
                                         log.GetList()->GetItemText(i, 3) + ";";
                          return wxID_CANCEL;
                      }));
    closed.Close();
    // Each recipient's row must carry the same result and the same message, so the expected text
    // is this one entry twice, without a second wording for the second person.
    const wxString waiting = wxString::FromUTF8(
        "OCZEKUJE:Serwer poczty 127.0.0.1 nie odpowiada: nie wysłano, czeka na wznowienie wysyłania;");
    EXPECT_EQ(results, waiting + waiting);
}

// Files attached in the compose window through its own buttons and the file
// dialog: one past the limit is refused naming it, one taken off again, and
// the one left arrives as an attachment with its Polish name and its bytes.
TEST_F(GroupMailTest, FilesChosenInTheComposeWindowArriveAsAttachments)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    AddPupil("Adamska", "adamska@dom.example", "1");
    const wxString folder = wxFileName::CreateTempFileName("szk-zalaczniki");
    // CreateTempFileName makes a real file to reserve a unique name. The file has to go before a
    // directory can be made under that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    std::string plan;
    // Since 13 has no common factor with 256, the values run through all 256 bytes before
    // repeating: 0, 13, 26 and so on, with i = 20 giving 260 % 256 = 4. The content thus holds
    // zero bytes and line ends, which would show any damage from treating the file as text.
    for (int i = 0; i < 5000; ++i)
        plan += static_cast<char>(i * 13 % 256);
    const wxString planPath = folder + wxString::FromUTF8("/Plan zajęć.pdf");
    const wxString notePath = folder + "/notatka.txt";
    const wxString largePath = folder + wxString::FromUTF8("/duży.bin");
    ASSERT_TRUE(WriteStringToFile(planPath, plan));
    ASSERT_TRUE(WriteStringToFile(notePath, std::string("notatka")));
    {
        // Seeking to 10485760 and writing one byte gives a file of 10485761 bytes without writing
        // all the content. The inner block closes it, so its full size is on disk before the
        // dialog looks at it.
        wxFile large(largePath, wxFile::write);
        ASSERT_TRUE(large.IsOpened());
        large.Seek(10 * 1024 * 1024);
        large.Write("x", 1);
    }

    main->ShowGroup(group, false);
    const auto press = [](wxButton* button)
    {
        // A button click is a command event, so it goes on from the button to its dialog, where it
        // can be handled as a real click would be.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    };
    wxString listed;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  ExpectAnswered<TFMailGrupa>(
                      [](TFMailGrupa& dialog)
                      {
                          EXPECT_TRUE(dialog.GetOffered()->ToggleByUser(0));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFXMail>(
                      [&](TFXMail& dialog)
                      {
                          // The three presses take the file answers listed further down in order:
                          // the plan, the large file with the box that refuses it, then the note.
                          // Only the first and the last stay, hence 2 entries.
                          press(dialog.GetAddAttachment());
                          press(dialog.GetAddAttachment());
                          press(dialog.GetAddAttachment());
                          EXPECT_EQ(dialog.GetAttachments()->GetCount(), 2u);
                          // Entry 1 is the note, as the refused file took no place in the list.
                          // Removing it leaves the plan alone.
                          dialog.GetAttachments()->SetSelection(1);
                          press(dialog.GetRemoveAttachment());
                          for (unsigned i = 0; i < dialog.GetAttachments()->GetCount(); ++i)
                              listed += dialog.GetAttachments()->GetString(i) + ";";
                          dialog.GetSubject()->ChangeValue("Plan");
                          dialog.GetBody()->SetPlainText(wxString::FromUTF8("Plan w załączniku."));
                          return PressOk(dialog);
                      }),
                  SaveAs(planPath), SaveAs(largePath), BoxContaining(wxString::FromUTF8("\"duży.bin\"")),
                  SaveAs(notePath), ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
    EXPECT_TRUE(listed.StartsWith(wxString::FromUTF8("Plan zajęć.pdf ("))) << listed;
    // One separator means one entry, so this checks the count while the line above checks the
    // name.
    EXPECT_EQ(listed.Freq(';'), 1) << listed;
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    std::string type;
    const auto parts = SmtpStandIn::Parts(messages[0].text, type);
    EXPECT_EQ(type, "multipart/mixed");
    // The attachment is the last part, at index 2. Its name, type and bytes are compared, the
    // bytes against the text in memory and not against the file.
    ASSERT_EQ(parts.size(), 3u) << messages[0].text.substr(0, 3000);
    EXPECT_EQ(parts[2].filename, "Plan zajęć.pdf");
    EXPECT_EQ(parts[2].type, "application/pdf");
    EXPECT_EQ(parts[2].bytes, plan);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The dialog is kept between openings: the second, on another group, finds
// nothing of the first (persons, marks, selection, filters, page, title,
// size, the parents' choice).
TEST_F(GroupMailTest, TheDialogOpenedAgainOnAnotherGroupStartsClean)
{
    // Three offered persons and one without consent fill both pages, so that there is something on
    // each of them for the later openings to clear. The other group has a single person.
    for (const char* surname : {"Adamska", "Borowa", "Cicha"})
        AddPupil(surname, wxString(surname).Lower() + "@dom.example", "1");
    AddPupil("Dudek", "dudek@dom.example", "0");
    const long other = AddGroupThroughDialog(1, "Klasa 3C");
    ASSERT_GT(other, 0);
    AddPupilTo(other, "Zielna", "zielna@dom.example", "1");

    TFMailGrupa* first = nullptr;
    wxSize built;
    wxString title;
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  ExpectAnswered<TFMailGrupa>(
                      [&](TFMailGrupa& dialog)
                      {
                          // The address is kept to show later that the same dialog object is
                          // opened again. The size and title are noted before anything is changed,
                          // as the state to return to.
                          first = &dialog;
                          built = dialog.GetSize();
                          title = dialog.GetTitle();
                          TCheckListView& offered = *dialog.GetOffered();
                          EXPECT_EQ(offered.GetItemCount(), 3);
                          EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 1);
                          // From here to the end of the answer every kind of state is disturbed: a
                          // tick, a selection on both lists, the shown page, the status filter,
                          // the recruitment text and the size. A new setting of the dialog belongs
                          // here too, with its check in the last opening.
                          EXPECT_TRUE(offered.ToggleByUser(1));
                          offered.SetItemState(2, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                          dialog.GetSkipped()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                          // The notebook is reached as the parent of the skipped list; page 1 is
                          // the one not shown at the start.
                          wxDynamicCast(dialog.GetSkipped()->GetParent(), wxNotebook)->SetSelection(1);
                          dialog.GetStatus()->SetSelection(2);
                          // SetSelection does not send an event, so the choice is announced by
                          // hand. This is what enables the refresh tool, checked next.
                          wxCommandEvent chosen(wxEVT_COMBOBOX, TFMailGrupa::ID_STATUS);
                          dialog.GetStatus()->ProcessWindowEvent(chosen);
                          EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(TFMailGrupa::ID_REFRESH));
                          auto* recruitment =
                              wxDynamicCast(dialog.FindWindow(TFMailGrupa::ID_RECRUITMENT), wxComboBox);
                          EXPECT_TRUE(recruitment);
                          // EXPECT_TRUE lets the lambda go on after a failure, so the pointer is
                          // tested again before it is used.
                          if (recruitment)
                              recruitment->SetValue("Nabór 2026");
                          dialog.SetSize(900, 700);
                          return wxID_CANCEL;
                      }));
    // If the dialog did not open, there is nothing to compare the later openings with, so the test
    // stops here.
    ASSERT_TRUE(first);

    // The parents' e-mail of the other group, in the same dialog.
    main->ShowGroup(other, false);
    // Zielna was added without parents' data, so nobody is offered and the message about an empty
    // list comes before the dialog.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupParentsMail)),
                  BoxStartingWith(_("Lista osób spełniających warunki")),
                  ExpectAnswered<TFMailGrupa>(
                      [&](TFMailGrupa& dialog)
                      {
                          EXPECT_EQ(&dialog, first);
                          EXPECT_TRUE(dialog.ToParents());
                          EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 0);
                          return wxID_CANCEL;
                      }));

    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
        ExpectAnswered<TFMailGrupa>(
            [&](TFMailGrupa& dialog)
            {
                // The third opening also has to undo the parents' choice of the second. It shows
                // the other group's learners, so rows left from the first group would show up as a
                // count above 1.
                EXPECT_EQ(&dialog, first);
                EXPECT_FALSE(dialog.ToParents());
                TCheckListView& offered = *dialog.GetOffered();
                EXPECT_EQ(offered.GetItemCount(), 1);
                EXPECT_EQ(offered.GetItemText(0, 1), "Zielna");
                EXPECT_EQ(offered.GetCheckedCount(), 0);
                EXPECT_EQ(offered.GetSelectedItemCount(), 0);
                EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 0);
                EXPECT_EQ(dialog.GetSkipped()->GetSelectedItemCount(), 0);
                EXPECT_EQ(wxDynamicCast(dialog.GetSkipped()->GetParent(), wxNotebook)->GetSelection(), 0);
                EXPECT_EQ(dialog.GetStatus()->GetSelection(), 0);
                auto* recruitment = wxDynamicCast(dialog.FindWindow(TFMailGrupa::ID_RECRUITMENT), wxComboBox);
                EXPECT_TRUE(recruitment && recruitment->GetValue().empty());
                // The refresh tool is disabled again, as the filter is back at its start and no
                // change is waiting.
                EXPECT_FALSE(dialog.GetToolbar()->GetToolEnabled(TFMailGrupa::ID_REFRESH));
                EXPECT_EQ(dialog.GetTitle(), title);
                // The size must be the one noted at the first opening, not the 900 by 700 set
                // afterwards.
                EXPECT_EQ(dialog.GetSize(), built);
                EXPECT_EQ(dialog.GetOfferedPersons().size(), 1u);
                return wxID_CANCEL;
            }));
}

// A learner of the kind, saved by the kind's transaction as its window
// saves it, with the parents' data given.
long AddLearnerWithParents(long group, const char* transaction, long kind, const wxString& surname,
                           const wxString& parents)
{
    TEngineQuery query;
    long id = 0;
    EXPECT_TRUE(
        query.GetId(FormatCommand("<TRANSAKCJA TYP=\"%s\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Adam\"/>"
                                  "<KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"%ld\" ID_DANE=\"0\" STATUS=\"1\"/>"
                                  "<DANE_DOD_NOWE ID_KLIENT=\"0\" %s STATUS=\"0\"/></TRANSAKCJA>",
                                  transaction, surname, group, kind, XmlFragment{parents}),
                    id));
    return id;
}

// Gives the client status 4 with the change dated by day. The parents' dialog filters by that
// date, so the days chosen in the test decide who is found.
void StrikeOff(long client, const wxString& day)
{
    TEngineQuery query;
    EXPECT_TRUE(query.ExecuteWrite(FormatCommand(
        "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>", client, day)));
}

// The parents' dialog: its own title and size, each parent with the learner
// (a kursant's mother among them) and the filter by the day of the learner's
// last status change.
TEST_F(GroupMailTest, TheParentsDialogShowsEachParentWithTheLearnerAndTheStatusChangeFilter)
{
    // Three learners, each with one parent named: Cebula stays active, Adamski is struck off on 5
    // September and Borowy on 1 October. The kinds differ as well, so the list must not be limited
    // to ordinary pupils.
    AddLearnerWithParents(
        group, "KURSANT", Code(ClientKind::CourseMember), "Cebula",
        "M_NAZWISKO=\"Cebula\" M_IMIE=\"Ewa\" M_E_MAIL=\"ewa@dom.example\" M_WYS_MAIL=\"1\"");
    StrikeOff(AddLearnerWithParents(group, "UCZEN", Code(ClientKind::Pupil), "Adamski",
                                    "O_NAZWISKO=\"Adamski\" O_IMIE=\"Jan\" O_E_MAIL=\"jan@dom.example\" "
                                    "O_WYS_MAIL=\"1\""),
              "2024-09-05");
    StrikeOff(AddLearnerWithParents(group, "UCZEN_SZ_B", Code(ClientKind::TradePupil), "Borowy",
                                    "M_NAZWISKO=\"Borowa\" M_IMIE=\"Iga\" M_E_MAIL=\"iga@dom.example\" "
                                    "M_WYS_MAIL=\"1\""),
              "2024-10-01");

    main->ShowGroup(group, false);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupParentsMail)),
        ExpectAnswered<TFMailGrupa>(
            [](TFMailGrupa& dialog)
            {
                EXPECT_EQ(dialog.GetTitle(), _("Grupa - wysyłanie wiadomości e-mail do rodziców"));
                EXPECT_EQ(dialog.GetSize(), wxSize(800, 625));
                EXPECT_TRUE(dialog.GetChangeDateRow()->IsShown());
                TCheckListView& offered = *dialog.GetOffered();
                TCellListView& skipped = *dialog.GetSkipped();
                // Writes the chosen columns of every row into one text: cells end with "|" and
                // rows with ";". Columns 0 and 1 of a single row give "Cebula Adam|Ojciec|;".
                // Taking wxListCtrl lets it serve both lists.
                const auto rows = [](wxListCtrl& list, std::initializer_list<int> columns)
                {
                    wxString out;
                    for (long i = 0; i < list.GetItemCount(); ++i)
                    {
                        for (int c : columns)
                            out += list.GetItemText(i, c) + "|";
                        out += ";";
                    }
                    return out;
                };
                // The active kursant's mother, with him; his father skipped, with him too.
                EXPECT_EQ(rows(offered, {1, 2, 3, 4, 5}), "Cebula Adam|Matka|Cebula|Ewa|ewa@dom.example|;");
                EXPECT_EQ(rows(skipped, {0, 1}), "Cebula Adam|Ojciec|;");

                // Sets the filter as a user would and reloads. Setting the controls from code
                // sends no events, so the status and date events are sent by hand; the refresh
                // tool must then be enabled before it is clicked.
                const auto refresh = [&dialog](int status, const wxString& comparison, const wxDateTime& day)
                {
                    dialog.GetStatus()->SetSelection(status);
                    wxCommandEvent chosen(wxEVT_COMBOBOX, TFMailGrupa::ID_STATUS);
                    dialog.GetStatus()->ProcessWindowEvent(chosen);
                    dialog.GetComparison()->SetStringSelection(comparison);
                    dialog.GetChangeDate()->SetValue(day);
                    wxDateEvent changed(dialog.GetChangeDate(), day, wxEVT_DATE_CHANGED);
                    dialog.GetChangeDate()->ProcessWindowEvent(changed);
                    EXPECT_TRUE(dialog.GetToolbar()->GetToolEnabled(TFMailGrupa::ID_REFRESH));
                    wxCommandEvent click(wxEVT_TOOL, TFMailGrupa::ID_REFRESH);
                    dialog.GetToolbar()->ProcessWindowEvent(click);
                };
                // "Skreślony z listy": both struck off, then by the day of the change.
                refresh(1, "=", wxInvalidDateTime);
                EXPECT_EQ(rows(offered, {1, 2}), "Adamski Adam|Ojciec|;Borowy Adam|Matka|;");
                refresh(1, "=", wxDateTime(5, wxDateTime::Sep, 2024));
                EXPECT_EQ(rows(offered, {1, 2}), "Adamski Adam|Ojciec|;");
                // The comparison is strict: Adamski, changed on 5 September itself, drops out and
                // only Borowy of 1 October remains.
                refresh(1, ">", wxDateTime(5, wxDateTime::Sep, 2024));
                EXPECT_EQ(rows(offered, {1, 2}), "Borowy Adam|Matka|;");
                return wxID_CANCEL;
            }));

    // The learners' own dialog keeps its title and shows no date filter.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                  BoxStartingWith(_("Lista osób spełniających warunki")),
                  ExpectAnswered<TFMailGrupa>(
                      [](TFMailGrupa& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), _("Wysyłanie wiadomości e-mail dla grupy"));
                          EXPECT_FALSE(dialog.GetChangeDateRow()->IsShown());
                          EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 1)
                              << "the kursant, without an address";
                          EXPECT_EQ(dialog.GetSkipped()->GetItemText(0, 0), "Cebula");
                          return wxID_CANCEL;
                      }));
}

TEST_F(GroupMailTest, PupilsSendMailOffersOnlyWhomTheRecordsAllow)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // The pupil has an address and consent but no additional data, which sets apart the one person
    // who can be written to from the two who cannot.
    const long pupil = AddPupil("Adamska", "adamska@dom.example", "1");
    ASSERT_GT(pupil, 0);
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMail)),
                  ExpectAnswered<TFMail>(
                      [](TFMail& dialog)
                      {
                          // Box 0 is the pupil, boxes 1 and 2 are the parents. The boxes show
                          // before any choice who may be written to.
                          EXPECT_TRUE(dialog.GetPersonBox(0)->IsEnabled());
                          // No parents' data: neither parent can be ticked.
                          EXPECT_FALSE(dialog.GetPersonBox(1)->IsEnabled());
                          EXPECT_FALSE(dialog.GetPersonBox(2)->IsEnabled());
                          dialog.GetPersonBox(0)->SetValue(true);
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFXMail>(
                      [](TFXMail& dialog)
                      {
                          dialog.GetSubject()->ChangeValue("Oceny");
                          dialog.GetBody()->SetPlainText("Proszę o kontakt.");
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>([](TFLogList& log) { return wxID_CANCEL; }));
    const auto messages = server.messages();
    // One message in all, so nothing was sent for the parents.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, "adamska@dom.example");
}

// With the system option "WysylkaMailiUczniaBezRodzicow" the pupil's
// "Wyślij e-mail" writes to the pupil alone, or says why it cannot.
TEST_F(GroupMailTest, WithTheOptionAPupilIsWrittenToAloneOrRefusedWithTheReason)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Switches the option on in the shared SystemOptions. It is put back at the end of the test.
    SystemOptions.LoadFromText(wxT("<R><WysylkaMailiUczniaBezRodzicow>1</WysylkaMailiUczniaBezRodzicow></R>"),
                               false);
    // Each entry has a single fault: no address, no consent, or an address without a domain. The
    // expected text is the start of the box that names it.
    const struct
    {
        const char *surname, *mail, *consent;
        const wchar_t* refusal;
    } refused[] = {
        {"Bez", "", "1", L"Adres e-mail nie jest określony"},
        {"Brak", "brak@dom.example", "0", L"Brak zgody na otrzymywanie wiadomości e-mail"},
        {"Zly", "zly@", "1", L"Błędny adres e-mail: zly@"},
    };
    for (const auto& r : refused)
    {
        main->ShowPupil(AddPupil(r.surname, r.mail, r.consent));
        // Only the message box is expected. A compose window opening after the refusal would be a
        // dialog nobody answers, and the test would fail.
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMail)),
                      BoxStartingWith(wxString(r.refusal)));
    }
    main->ShowPupil(AddPupil("Adamska", "adamska@dom.example", "1"));
    // The compose window comes first here: with the option on there is no choice between the pupil
    // and the parents, unlike in the test before.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilMail)),
                  ExpectAnswered<TFXMail>(
                      [](TFXMail& dialog)
                      {
                          dialog.GetSubject()->ChangeValue("Oceny");
                          dialog.GetBody()->SetPlainText("Proszę o kontakt.");
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
    const auto messages = server.messages();
    // The single message is Adamska's, so the three refused pupils caused no send.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, "adamska@dom.example");
    // Clears the option, so that it does not stay on for code that runs after this test.
    SystemOptions.LoadFromText("<OPCJE/>");
}
} // namespace

// "Wyślij e-mail" of a teacher's and of an operator's branch: refused with
// the reason (the teacher's consent first, no consent asked of an operator),
// else composed and sent through the school's account to the record's address.
TEST_F(GroupMailTest, TeacherAndOperatorAreWrittenToOrRefusedWithTheReason)
{
    SmtpStandIn server("szkola", "sekret");
    ASSERT_TRUE(server.running());
    AddAccount(server);
    // Saves a teacher through the engine and returns the id. A failed save is reported at this
    // point and the loop goes on with the id as it was left.
    const auto teacher = [](const char* surname, const char* mail, const char* consent)
    {
        long id = 0;
        EXPECT_TRUE(TEngineQuery().GetId(
            FormatCommand("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Anna\" "
                          "E_MAIL=\"%s\" WYS_MAIL=\"%s\" STATUS=\"1\"/><KLIENT_NOWY/>"
                          "<NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>",
                          surname, mail, consent),
            id));
        return id;
    };
    // The second entry has two faults, no consent and a broken address. Its expected text names
    // the consent, which fixes the order of the checks; the third has consent and gets as far as
    // the address.
    const struct
    {
        const char *surname, *mail, *consent;
        const wchar_t* refusal;
    } refused[] = {
        {"Bez", "", "1", L"Adres e-mail nie jest określony"},
        {"Brak", "zly@", "0", L"Brak zgody osoby na otrzymywanie wiadomości e-mail.\n Sprawdź pole"},
        {"Zly", "zly@", "1", L"Błędny adres e-mail: zly@"},
    };
    for (const auto& r : refused)
    {
        main->ShowTeacher(teacher(r.surname, r.mail, r.consent));
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeTeacherMail)),
                      BoxStartingWith(wxString(r.refusal)));
    }
    // Gives a fresh answer for the compose window with the subject asked for. Different subjects
    // keep the teacher's and the operator's messages apart.
    const auto compose = [](const char* subject)
    {
        return ExpectAnswered<TFXMail>(
            [subject](TFXMail& dialog)
            {
                dialog.GetSubject()->ChangeValue(subject);
                dialog.GetBody()->SetPlainText("Proszę o kontakt.");
                return PressOk(dialog);
            });
    };
    main->ShowTeacher(teacher("Kowal", "kowal@szkola.example", "1"));
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeTeacherMail)),
                  compose("Plan lekcji"), ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));

    long operatorId = 0;
    for (const char* mail : {"", "ola@", "ola@szkola.example"})
    {
        // The command text is built before GetId writes the new id, so the user name carries the
        // id of the operator before: "ola0" first, then "ola" with the id just given. That keeps
        // the three names different.
        ASSERT_TRUE(TEngineQuery().GetId(
            FormatCommand("<OPERATOR_NOWY USER_NAME=\"ola%ld\" HASLO=\"%s\" IMIE=\"Ola\" NAZWISKO=\"Lis\" "
                          "E_MAIL=\"%s\" TYP=\"0\" STATUS=\"1\"/>",
                          operatorId, EngineMd5Digest("Ola12345"), mail),
            operatorId));
        main->ShowOperator(operatorId);
        // The three addresses lead to three ends: empty is refused as not given, "ola@" as wrong,
        // and the whole one is composed and sent. No consent is set for any of them.
        if (*mail == '\0')
        {
            wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorMail)),
                          BoxStartingWith(L"Adres e-mail nie jest określony"));
        }
        else if (wxString(mail) == "ola@")
        {
            wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorMail)),
                          BoxStartingWith(L"Błędny adres e-mail: ola@"));
        }
        else
        {
            wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeOperatorMail)),
                          compose("Dyżur"),
                          ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
        }
    }
    // Five of the seven tries were refused, so two messages remain, in the order sent: the
    // teacher's, then the operator's.
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].recipients, "kowal@szkola.example");
    EXPECT_EQ(messages[1].recipients, "ola@szkola.example");
}

// A pupil's parents are whom the pupil's additional data name: entered from
// the pupil's side tree, the mother is offered to the group's e-mail and SMS
// to parents; the father, an address and a number without a name, is left
// out saying where a parent is entered.
TEST_F(GroupMailTest, ParentsEnteredInThePupilsAdditionalDataAreTheGroupsParentRecipients)
{
    main->ShowPupil(AddPupil("Adamska", "adamska@dom.example", "1"));
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilAdditionalEdit)),
                  ExpectAnswered<TFDaneDod1>(
                      [](TFDaneDod1& d)
                      {
                          // The fields are found by their data names and cast without a check, so
                          // a name must exist in the dialog and belong to a control of that kind.
                          const auto type = [&d](const char* name, const wxString& value)
                          { static_cast<wxTextCtrl*>(d.FindField(name))->SetValue(value); };
                          const auto tick = [&d](const char* name)
                          { static_cast<wxCheckBox*>(d.FindField(name))->SetValue(true); };
                          type("M_IMIE", "Ewa");
                          type("M_NAZWISKO", "Adamska");
                          type("M_E_MAIL", "ewa@dom.example");
                          tick("M_WYS_MAIL");
                          type("M_TEL_KOM", "600100200");
                          tick("M_WYS_SMS");
                          // The father gets an address, a number and both consents but no name.
                          // The missing name is then the one thing that can keep him off the
                          // lists.
                          type("O_E_MAIL", "ojciec@dom.example");
                          tick("O_WYS_MAIL");
                          type("O_TEL_KOM", "600100300");
                          tick("O_WYS_SMS");
                          // Save is called directly, so its result can be checked here; the code
                          // returned below only closes the dialog.
                          EXPECT_TRUE(d.Save());
                          return wxID_OK;
                      }));
    // The same reason is expected for e-mail and for SMS. The rows are compared whole, so the
    // reason has to be exactly this text.
    const wxString why = L"Brak w danych dodatkowych";
    // Joins the chosen columns of each row, cells ended by "|" and rows by ";", so one comparison
    // covers the content, the order and the number of rows.
    const auto rows = [](wxListCtrl& list, std::initializer_list<int> columns)
    {
        wxString out;
        for (long i = 0; i < list.GetItemCount(); ++i)
        {
            for (int c : columns)
                out += list.GetItemText(i, c) + "|";
            out += ";";
        }
        return out;
    };

    main->ShowGroup(group, false);
    // The mother is offered with the pupil's name, her relation, her own name and her address. The
    // father is skipped, with his reason in column 5.
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupParentsMail)),
        ExpectAnswered<TFMailGrupa>(
            [&](TFMailGrupa& dialog)
            {
                EXPECT_EQ(rows(*dialog.GetOffered(), {1, 2, 3, 4, 5}),
                          "Adamska Ola|Matka|Adamska|Ewa|ewa@dom.example|;");
                EXPECT_EQ(rows(*dialog.GetSkipped(), {0, 1, 5}), "Adamska Ola|Ojciec|" + why + "|;");
                return wxID_CANCEL;
            }));
    // The SMS dialog must divide the same two parents in the same way. Column 5 of the offered
    // list and column 4 of the skipped one now hold the phone number.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupParentsSms)),
                  ExpectAnswered<TFSmsGrupa>(
                      [&](TFSmsGrupa& dialog)
                      {
                          EXPECT_EQ(dialog.GetTitle(), _(L"Grupa - wysyłanie wiadomości SMS do rodziców"));
                          // Each parent with the pupil whose parent he or she is.
                          EXPECT_EQ(rows(*dialog.GetOffered(), {1, 2, 3, 4, 5}),
                                    "Adamska Ola|Matka|Adamska|Ewa|600100200|;");
                          EXPECT_EQ(rows(*dialog.GetSkipped(), {0, 1, 4, 5}),
                                    "Adamska Ola|Ojciec|600100300|" + why + "|;");
                          return wxID_CANCEL;
                      }));
}

// A pupil whose parents have no e-mail: the parents' list is empty, the
// message says where the reasons are and that page gives them.
TEST_F(GroupMailTest, AnEmptyParentsListPointsToTheLeftOutPersons)
{
    // The pupil's own address is good, so an offered row here would mean the pupil was taken for a
    // parent.
    AddPupil("Adamska", "adamska@dom.example", "1");
    main->ShowGroup(group, false);
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupParentsMail)),
        BoxStartingWith(L"Lista osób spełniających warunki dla wysyłania wiadomości e-mail jest pusta.\n"
                        L"Pominięte osoby i powód pominięcia są na zakładce „Osoby pominięte”."),
        ExpectAnswered<TFMailGrupa>(
            [](TFMailGrupa& dialog)
            {
                EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 0);
                // One pupil gives two skipped rows, one for each parent, though no data of either
                // was entered.
                EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 2);
                return wxID_CANCEL;
            }));
}

// Without a mail account the addresses go to the desktop's mail program
// (xdg-email, here a stand-in script first on PATH). Its error end, as when
// the desktop has no mail program, is said; a good end says nothing.
TEST_F(GroupMailTest, WithoutAnAccountTheMailProgramsFailureIsSaid)
{
    // No account is added in this test, and that alone sends the addresses to the mail program.
    AddPupil("Adamska", "adamska@dom.example", "1");
    wxFileName folder(wxFileName::CreateTempFileName("szk-mail"));
    // The temporary name exists as a file, which has to be removed before the directory of the
    // same name can be made.
    wxRemoveFile(folder.GetFullPath());
    ASSERT_TRUE(wxFileName::Mkdir(folder.GetFullPath()));
    const wxString script = folder.GetFullPath() + "/xdg-email";
    const wxString seen = folder.GetFullPath() + "/seen";
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", folder.GetFullPath() + ":" + path);
    for (const int status : {3, 0})
    {
        SCOPED_TRACE(status);
        // The file from the first round has to go, or the wait below would end at once and the old
        // arguments would be read.
        if (wxFileExists(seen))
            wxRemoveFile(seen);
        {
            // The script writes its arguments to the seen file and ends with the given code. The
            // block closes the file before it is run, as Linux refuses to execute a file still
            // open for writing.
            wxFile file(script, wxFile::write);
            file.Write(wxString::Format("#!/bin/sh\necho \"$@\" > '%s'\nexit %d\n", seen, status));
        }
        // A newly written file has no execute permission, so it is added here.
        ASSERT_EQ(chmod(script.utf8_str(), 0755), 0);
        main->ShowGroup(group, false);
        // Kept as a lambda so that the failing round can put its own expectation around the whole
        // of it, the waits included.
        const auto sendAndWait = [&]
        {
            wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupMail)),
                          ExpectAnswered<TFMailGrupa>(
                              [](TFMailGrupa& dialog)
                              {
                                  EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 1);
                                  EXPECT_TRUE(dialog.GetOffered()->ToggleByUser(0));
                                  return PressOk(dialog);
                              }));
            // The program's end is heard from the event loop.
            for (int i = 0; i < 300 && !wxFileExists(seen); ++i)
            {
                wxMilliSleep(10);
                wxYield();
            }
            // The file appears before the script has ended, so another 300 ms of events are
            // handled for the end to be noticed and, in the failing round, the box to be shown.
            for (int i = 0; i < 30; ++i)
            {
                wxMilliSleep(10);
                wxYield();
            }
        };
        if (status != 0)
        {
            // The box opens during the waits, after the group dialog has closed, so this outer
            // expectation covers the send and the waits together.
            wxTEST_DIALOG(sendAndWait(),
                          BoxStartingWith(L"Program pocztowy nie został uruchomiony (xdg-email "
                                          L"zakończył się kodem 3)."));
        }
        else
            sendAndWait();
        wxFile read(seen);
        wxString arguments;
        // Read in both rounds: the address must have reached the program whether it then succeeded
        // or not.
        ASSERT_TRUE(read.ReadAll(&arguments));
        EXPECT_TRUE(arguments.Contains("adamska@dom.example")) << arguments;
    }
    wxSetEnv("PATH", path);
    wxFileName::Rmdir(folder.GetFullPath(), wxPATH_RMDIR_RECURSIVE);
}
