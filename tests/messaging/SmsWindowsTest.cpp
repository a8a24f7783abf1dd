// SMS reached through the main window on the real engine and the stand-in
// gateway: the gateway entered in "Ustawienia SMS" and assigned to the
// school, a group's "Wyślij SMS" with two persons ticked, the result log and
// the gateway agree; a pupil's "Wyślij SMS" offers only whom the records
// allow; the application settings saved from the menu.
#include "controls/TCellListView.h"
#include "controls/TCheckListView.h"
#include "controls/TFLogList.h"
#include "controls/TFXmlWybor.h"
#include "controls/wxComboBoxId.h"
#include "controls/wxImportListCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TOptions.h"
#include "core/TSessionOperator.h"
#include "core/TextHelpers.h"
#include "lists/TListaToolBarBase.h"
#include "messaging/TFSms.h"
#include "messaging/TFSmsGrupa.h"
#include "messaging/TFSmsInterfejs.h"
#include "messaging/TFSmsUst.h"
#include "messaging/TFSmsUstAplikacja.h"
#include "messaging/TPSmsInterfejs.h"
#include "messaging/TPSmsIntfJedn.h"
#include "messaging/TPSmsTresc.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GroupThroughDialog.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Works the SMS dialogs of a real main window and compares what they show with what the gateway
// recorded. SetUp logs in, adds a group and opens the window; tests then lay down data with
// EnterGateway and AddPupil, act through menu commands, side tree items and tool events, and read
// the messages back with Posts. Modal dialogs are answered by callbacks that wxTEST_DIALOG runs in
// place of the modal loop, so nested expectations mirror nested windows, and a dialog that is
// missing or not listed fails the test. SystemOptions, SessionOperator and LocalSettings are
// globals shared with the tested code, so they are filled before the window exists.
class SmsWindowsTest : public RealEngineTest
{
protected:
    // The order counts: operator and settings first, then the database, then the login, then the
    // group, which is added through a dialog that needs the engine session. The window comes last,
    // so that its menu is built for the operator already set.
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal assertion in the base only returns from the base's own function, so its outcome
        // has to be asked for here. GoogleTest still calls TearDown after this early return.
        if (IsSkipped() || HasFatalFailure())
            return;
        SystemOptions.LoadFromText("<OPCJE/>");
        // The administrator, whose menu holds the SMS settings.
        SessionOperator.id = 1;
        SessionOperator.type = 2;
        config.Open();
        // The site starts with the fixture, not here. If it did not start, the set-up ends with
        // main still null, which TearDown allows for.
        ASSERT_TRUE(site.Started());
        // The database opened again as the workstation's entry names the
        // web site's trusted certificates (which no gateway takes).
        LocalSettings.dbFile = databasePath;
        // Both settings must be in place before BuildOpenDatabaseCommand makes its text below; set
        // later, they would miss this opening of the database.
        LocalSettings.webCaFile = site.File("ca.pem");
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        // The login needs the database opened just above. The password goes as its digest, and the
        // attributes these tests have no use for are sent empty.
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
        // This id is where AddPupil files its pupils and what ShowGroup opens. Zero would mean no
        // group was added, and the group tests would then work on nothing.
        group = AddGroupThroughDialog(1, "Klasa 2B");
        ASSERT_GT(group, 0);
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
        main->BuildCommandBars();
    }
    // Runs after a skipped or failed set-up too, hence the checks on main and config. The window
    // is closed first, while the store, the settings and the engine are still there for whatever
    // it does on closing; the base is taken down last.
    void TearDown() override
    {
        if (main)
            CloseTestMainWindow(main);
        if (config.IsOpen())
            config.Close();
        // These globals outlive the fixture, so the certificate path and the operator are put
        // back, or the next test in the same process would start with them.
        LocalSettings.webCaFile.clear();
        SessionOperator = TSessionOperator();
        RealEngineTest::TearDown();
    }

    // Adds the pupil straight through the engine, person and group membership in one transaction,
    // and returns the id that ShowPupil takes. To be offered for an SMS a pupil needs both a
    // number and consent "1". A failed write marks the test but does not stop it, so a caller that
    // depends on the id should check that it is above zero.
    long AddPupil(const wxString& surname, const wxString& number, const wxString& consent)
    {
        TEngineQuery query;
        long id = 0;
        EXPECT_TRUE(query.GetId(
            FormatCommand(
                "<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"Ola\" TELEFON2=\"%s\" "
                "WYS_SMS=\"%s\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" ID_DANE=\"0\" "
                "STATUS=\"1\"/></TRANSAKCJA>",
                surname, number, consent, group),
            id));
        return id;
    }

    // "Ustawienia/SMS/Dane interfejsów": a gateway added, then chosen for
    // the whole school; with application, one that sends the application's
    // messages, naming the fields of the priority and the title.
    void EnterGateway(bool application = false)
    {
        // Called while the gateway dialog is being answered, one level inside the settings dialog.
        // The value it returns is what the code that opened the dialog gets as the dialog's
        // result.
        const auto fill = [this, application](TFSmsInterfejs& dialog)
        {
            if (application)
            {
                dialog.GetApplication()->SetValue(true);
                dialog.GetField("POLE_PRIORYTET")->ChangeValue("priorytet");
                dialog.GetField("POLE_TYTUL")->ChangeValue("tytul");
            }
            dialog.GetField("NAZWA")->ChangeValue("Bramka szkolna");
            dialog.GetField("NADAWCA")->ChangeValue("Szkola");
            dialog.GetField("UZYTKOWNIK")->ChangeValue("bramka");
            dialog.GetField("HASLO")->ChangeValue("sekret");
            // Nothing is put between the two parts, so Address() has to end in a way that lets
            // "sms" follow directly.
            dialog.GetField("ADRES")->ChangeValue(wxString(site.Address()) + "sms");
            dialog.GetField("CA_PLIK")->ChangeValue(wxString(site.File("ca.pem")));
            // A new gateway is not assigned yet: the save says so.
            int answer = wxID_CANCEL;
            // The notice opens inside the Ok press, so the press itself must be wrapped. The
            // variable carries the dialog's result out of the macro.
            wxTEST_DIALOG(answer = PressOk(dialog),
                          BoxStartingWith(L"Interfejs nie jest przypisany do szkoły ani do żadnej grupy"));
            return answer;
        };
        // Three levels of dialogs are answered here: the settings, then inside them first the new
        // gateway and afterwards the chooser for the school.
        wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsInterfaces),
                      ExpectAnswered<TFSmsUst>(
                          [&](TFSmsUst& settings)
                          {
                              EXPECT_EQ(settings.GetNotebook()->GetSelection(), 0);
                              // A list panel's tool ids are offsets from its own base, so the id
                              // has to be built from the same panel that receives the event.
                              wxTEST_DIALOG(PressTool(settings.GetGateways(),
                                                      settings.GetGateways()->GetIdBase() + ListToolAdd),
                                            ExpectAnswered<TFSmsInterfejs>(fill));
                              // Holds only if the database had no gateway before, so a test can
                              // call EnterGateway once and must add further gateways after it.
                              EXPECT_EQ(settings.GetGateways()->GetList()->GetItemCount(), 1);
                              TPSmsIntfJedn* page = settings.GetAssignments();
                              // A line of 56 underscores is the label's text while the school has
                              // no gateway. Seeing it first proves that the name below comes from
                              // the choice.
                              EXPECT_EQ(page->GetSchoolName()->GetLabel(), wxString('_', 56));
                              wxTEST_DIALOG(page->ChooseSchoolGateway(),
                                            ExpectAnswered<TFXmlWybor>(
                                                [](TFXmlWybor& chooser)
                                                {
                                                    // With a single gateway entered, row 0 can only be
                                                    // the one just added.
                                                    chooser.GetList()->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                                    wxLIST_STATE_SELECTED);
                                                    return wxID_OK;
                                                }));
                              EXPECT_EQ(page->GetSchoolName()->GetLabel(), "Bramka szkolna");
                              // Cancel loses nothing: the gateway was stored by its own Ok and the
                              // assignment by ChooseSchoolGateway, as the sends made after this
                              // show.
                              return wxID_CANCEL;
                          }));
    }

    // A tool of a list panel, as its toolbar sends it.
    static void PressTool(wxWindow* window, int id)
    {
        // wxToolBar reports its clicks as menu events. ProcessWindowEvent handles them before
        // returning, so a dialog opened by the tool falls inside the wxTEST_DIALOG around the
        // call.
        wxCommandEvent press(wxEVT_MENU, id);
        window->ProcessWindowEvent(press);
    }
    // Presses Ok and reports whether the dialog accepted it. A dialog that refuses leaves its
    // return code at something other than wxID_OK, and that becomes wxID_CANCEL, so a callback can
    // return the value as it is and a test can recognise a refusal by it.
    static int PressOk(wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
        return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
    }
    // Gives what the gateway has received so far, one line for each message in the order of
    // arrival. The file is read anew at each call. If it does not exist, the stream fails at the
    // first read and the result is empty, which is how a test sees that nothing was posted.
    std::vector<std::string> Posts() const
    {
        std::ifstream in(site.File("sms.jsonl"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    StandInSite site;
    TempConfigStore config;
    // Zero until SetUp has added the group; AddPupil uses it as the pupil's category, so it must
    // not be called earlier.
    long group = 0;
    // Null until the end of SetUp. TearDown closes the window through CloseTestMainWindow and does
    // not delete it.
    TMain* main = nullptr;
};

// Five pupils cover the cases: three have a number and consent, Dudek has no consent and Ekiert no
// number, so 3 are offered and 2 skipped. Ticking rows 0 and 2 leaves Borowa out, which shows that
// the ticks, not the offer, decide who gets the message.
TEST_F(SmsWindowsTest, GroupsSendSmsGoesToTheTickedPersonsThroughTheSchoolsGateway)
{
    EnterGateway();
    AddPupil("Adamska", "600100201", "1");
    AddPupil("Borowa", "600100202", "1");
    AddPupil("Cicha", "600100203", "1");
    AddPupil("Dudek", "600100204", "0");
    AddPupil("Ekiert", "", "1");

    // The side tree item carries no group of its own, so the group has to be in view before it is
    // activated.
    main->ShowGroup(group, false);
    int logRows = 0;
    wxString results, why;
    // One activation brings up both dialogs, in the order listed. The log comes only after the
    // group dialog was accepted, so a refused Ok would also show as a log that never opened.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSms)),
                  ExpectAnswered<TFSmsGrupa>(
                      [](TFSmsGrupa& dialog)
                      {
                          EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 3);
                          EXPECT_EQ(dialog.GetSkipped()->GetItemCount(), 2);
                          dialog.GetOffered()->Check(0);
                          dialog.GetOffered()->Check(2);
                          // Typed past the most: kept at 459, costs 3.
                          dialog.GetText()->GetText()->SetValue(wxString('x', 470));
                          EXPECT_EQ(dialog.GetText()->GetText()->GetValue().size(), 459u);
                          EXPECT_EQ(dialog.GetText()->GetLabels().cost->GetLabel(), "Koszt: 3");
                          dialog.GetText()->GetText()->SetValue(
                              wxString::FromUTF8("Zebranie w środę o 17:00"));
                          // The letters ś and ę are outside the basic SMS alphabet, so the whole
                          // text goes in 16-bit characters with 67 to a part: the limit falls from
                          // 459 to 3 x 67 = 201.
                          EXPECT_EQ(dialog.GetText()->GetLabels().most->GetLabel(),
                                    wxString::FromUTF8("Maks. ilość znaków: 201"));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>(
                      [&](TFLogList& log)
                      {
                          // Only collected here and compared after both dialogs are done. Column 2
                          // holds the result and column 3 its explanation, which is printed if a
                          // result is not "OK".
                          logRows = log.GetList()->GetItemCount();
                          for (int i = 0; i < logRows; ++i)
                          {
                              results += log.GetList()->GetItemText(i, 2) + ";";
                              why += log.GetList()->GetItemText(i, 3) + ";";
                          }
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(logRows, 2);
    EXPECT_EQ(results, "OK;OK;") << why;
    const std::vector<std::string> posts = Posts();
    // Has to be fatal, since the two elements are indexed right after it.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_NE(posts[0].find("600100201"), std::string::npos) << posts[0];
    EXPECT_NE(posts[1].find("600100203"), std::string::npos) << posts[1];
    // The literal is compared byte by byte with the file, so this also requires the Polish letters
    // to be recorded as UTF-8 and not as escapes.
    EXPECT_NE(posts[0].find("Zebranie w środę o 17:00"), std::string::npos) << posts[0];
}

// With no gateway for the group nor the school, the group's send says so at
// its Ok and nothing is posted.
TEST_F(SmsWindowsTest, GroupsSendWithNoGatewaySaysSoAtItsOk)
{
    // Number and consent are both there, so the missing gateway is the one thing left that can
    // stop the message.
    AddPupil("Adamska", "600100201", "1");
    main->ShowGroup(group, false);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeGroupSms)),
                  ExpectAnswered<TFSmsGrupa>(
                      [](TFSmsGrupa& dialog)
                      {
                          EXPECT_EQ(dialog.GetOffered()->GetItemCount(), 1);
                          dialog.GetOffered()->Check(0);
                          dialog.GetText()->GetText()->SetValue("Zebranie");
                          // Starts as wxID_OK so that the check below can pass only if PressOk
                          // really reported a refusal.
                          int answer = wxID_OK;
                          wxTEST_DIALOG(answer = PressOk(dialog),
                                        BoxStartingWith(L"Nikt nie otrzyma tej wiadomości: Nie przypisano "
                                                        L"interfejsu SMS do grupy odbiorcy ani do szkoły"));
                          EXPECT_EQ(answer, wxID_CANCEL) << "the dialog stays open";
                          // Leaves the dialog as a user would after the refusal. No result log is
                          // listed for this activation, so one that opened would fail the test.
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(Posts().empty());
}

// Follows one message from the offer through the gateway to the pupil's history, then opens a
// second pupil to show that the history is kept apart for each.
TEST_F(SmsWindowsTest, PupilsSendSmsOffersOnlyWhomTheRecordsAllow)
{
    EnterGateway();
    const long pupil = AddPupil("Adamska", "600100201", "1");
    ASSERT_GT(pupil, 0);
    main->ShowPupil(pupil);
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilSms)),
                  ExpectAnswered<TFSms>(
                      [](TFSms& dialog)
                      {
                          // Box 0 is the pupil, boxes 1 and 2 the parents. AddPupil stores no
                          // parents, so only the first has a number to send to.
                          EXPECT_TRUE(dialog.GetPersonBox(0)->IsEnabled());
                          EXPECT_EQ(dialog.GetNumber(0)->GetValue(), "600100201");
                          // No parents' data: neither parent can be ticked.
                          EXPECT_FALSE(dialog.GetPersonBox(1)->IsEnabled());
                          EXPECT_FALSE(dialog.GetPersonBox(2)->IsEnabled());
                          dialog.GetPersonBox(0)->SetValue(true);
                          dialog.GetText()->GetText()->SetValue("Prosze o kontakt.");
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>([](TFLogList&) { return wxID_CANCEL; }));
    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_NE(posts[0].find("600100201"), std::string::npos);

    // The pupil's "Historia SMS" shows the message; another pupil's shows none.
    EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilSmsHistory));
    EXPECT_NE(main->GetCurrentPageHtml().Find("Prosze o kontakt."), wxNOT_FOUND);
    // Missing text alone would also be true of a blank page, so the "none sent" sentence is looked
    // for as well: it proves that this pupil's history was really shown.
    const long other = AddPupil("Bielska", "600100202", "1");
    main->ShowPupil(other);
    EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilSmsHistory));
    EXPECT_EQ(main->GetCurrentPageHtml().Find("Prosze o kontakt."), wxNOT_FOUND);
    EXPECT_NE(main->GetCurrentPageHtml().Find(wxString::FromUTF8("Brak wysłanych wiadomości")), wxNOT_FOUND);
}

// A teacher's and a resident's "Historia SMS" show their own page.
TEST_F(SmsWindowsTest, TeachersAndResidentsSmsHistoryIsShownInThePage)
{
    // No gateway is entered and nothing is sent, so both histories must be empty; what is tested
    // is that each opens its own page in the main window.
    long teacher = 0, room = 0, resident = 0;
    ASSERT_TRUE(
        TEngineQuery().GetId("<TRANSAKCJA TYP=\"NAUCZYCIEL\"><OSOBA_NOWA NAZWISKO=\"Kowal\" IMIE=\"Anna\" "
                             "STATUS=\"1\"/><KLIENT_NOWY/><NAUCZYCIEL_NOWY ID_KLIENT=\"0\"/></TRANSAKCJA>",
                             teacher));
    // The resident is filed under this room, so the room must exist first and its id goes into the
    // next command.
    ASSERT_TRUE(TEngineQuery().GetId(
        "<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"3\" NAZWA=\"Pokój 1\" PRZESTRZEN=\"ZAKWATER\"></GRUPA>", room));
    ASSERT_TRUE(TEngineQuery().GetId(
        FormatCommand("<TRANSAKCJA TYP=\"MIESZKANIEC\"><TYP_EDYCJI WARTOSC=\"0\" DATA=\"\" /><OSOBA_NOWA "
                      "NAZWISKO=\"Lis\" IMIE=\"Ola\" STATUS=\"1\" /><KLIENT_NOWY ID_KATEGORIA=\"%ld\" "
                      "DATA1=\"01-09-2025\"/></TRANSAKCJA>",
                      room),
        resident));
    const wxString none = wxString::FromUTF8("Brak wysłanych wiadomości");
    main->ShowTeacher(teacher);
    EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeTeacherSmsHistory));
    EXPECT_NE(main->GetCurrentPageHtml().Find(none), wxNOT_FOUND) << main->GetCurrentPageHtml();
    main->ShowResident(resident);
    EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeResidentSmsHistory));
    EXPECT_NE(main->GetCurrentPageHtml().Find(none), wxNOT_FOUND) << main->GetCurrentPageHtml();
}

// The second opening builds the dialog again from what was stored, so its values prove the save
// and not just the state of the controls. The leavers' box, never touched, must come back
// unticked.
TEST_F(SmsWindowsTest, ApplicationSettingsAreSavedFromTheMenu)
{
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsSettings),
                  ExpectAnswered<TFSmsUstAplikacja>(
                      [](TFSmsUstAplikacja& dialog)
                      {
                          EXPECT_FALSE(dialog.GetPupils()->GetValue());
                          // Compares the id behind the entry, not its position in the list;
                          // SelectId below takes the same kind of value.
                          EXPECT_EQ(dialog.GetPriority()->GetSelectedId(), 1);
                          dialog.GetPupils()->SetValue(true);
                          dialog.GetPriority()->SelectId(4);
                          return PressOk(dialog);
                      }));
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsSettings),
                  ExpectAnswered<TFSmsUstAplikacja>(
                      [](TFSmsUstAplikacja& dialog)
                      {
                          EXPECT_TRUE(dialog.GetPupils()->GetValue());
                          EXPECT_FALSE(dialog.GetLeavers()->GetValue());
                          EXPECT_EQ(dialog.GetPriority()->GetSelectedId(), 4);
                          EXPECT_TRUE(dialog.GetDeliveryText()->GetValue().Contains("6 godzin"));
                          return wxID_CANCEL;
                      }));
}

// Settings saved on another workstation while the window is open are not
// overwritten: Ok is refused with the message, the other's values kept.
TEST_F(SmsWindowsTest, ApplicationSettingsSavedElsewhereSinceTheyWereReadAreNotOverwritten)
{
    wxTEST_DIALOG(
        PickMenuCommand(*main, CmdSmsSettings),
        ExpectAnswered<TFSmsUstAplikacja>(
            [](TFSmsUstAplikacja& dialog)
            {
                // These two queries play the other workstation while the dialog is already holding
                // the values it read. The first fetches the current change number, the second
                // saves with it and is accepted, which makes the number held by the dialog out of
                // date.
                TEngineQuery counter, other;
                EXPECT_TRUE(counter.Execute("<PARAMETRY_DANE GRUPA=\"SMS_APP\"/>"));
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand(
                        "<PARAMETRY_ZAPISZ GRUPA=\"SMS_APP\" ZMIANA_NR=\"%s\">"
                        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\" WARTOSC_INT=\"0\"/>"
                        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"ODCHODZACY\" WARTOSC_INT=\"1\"/>"
                        "<PARAMETR_ZAPISZ GRUPA=\"SMS_APP\" NAZWA=\"PRIORYTET\" WARTOSC_INT=\"1\"/>"
                        "</PARAMETRY_ZAPISZ>",
                        counter.GetField("ZMIANA_NR")),
                    false))
                    << other.GetDescription();
                // The other save stored 0 for the pupils, so ticking them here makes the two sides
                // differ; finding the box unticked at the next opening proves that the refused
                // values were not written.
                dialog.GetPupils()->SetValue(true);
                int answer = wxID_OK;
                wxTEST_DIALOG(answer = PressOk(dialog),
                              BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                EXPECT_EQ(answer, wxID_CANCEL);
                return wxID_CANCEL;
            }));
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsSettings),
                  ExpectAnswered<TFSmsUstAplikacja>(
                      [](TFSmsUstAplikacja& dialog)
                      {
                          // Both values are those of the other save. The leavers' box is the
                          // telling one, because it is unticked by default and only that save set
                          // it.
                          EXPECT_FALSE(dialog.GetPupils()->GetValue());
                          EXPECT_TRUE(dialog.GetLeavers()->GetValue());
                          // Read again, the save goes through.
                          dialog.GetPupils()->SetValue(true);
                          return PressOk(dialog);
                      }));
    // Asks the engine directly, so the stored value is checked without relying on the dialog to
    // read it back.
    TEngineQuery pupils;
    ASSERT_TRUE(pupils.Execute("<PARAMETR_DANE GRUPA=\"SMS_APP\" NAZWA=\"UCZEN\"/>", false));
    EXPECT_EQ(pupils.GetField("WARTOSC_INT"), "1");
}

// With the pupils' messages sent through the application, a pupil's
// "Wyślij SMS" offers the priority; the one chosen and the title reach the
// gateway with the message, and the result log says so.
TEST_F(SmsWindowsTest, PupilsSmsWithAChosenPriorityReachesTheGatewayWithIt)
{
    // The school's default is 3 and the message is later sent with 4, so the priority the gateway
    // gets shows whether the choice in the dialog won over the default.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsSettings), ExpectAnswered<TFSmsUstAplikacja>(
                                                              [](TFSmsUstAplikacja& dialog)
                                                              {
                                                                  dialog.GetPupils()->SetValue(true);
                                                                  dialog.GetPriority()->SelectId(3);
                                                                  return PressOk(dialog);
                                                              }));
    EnterGateway(true);
    const long pupil = AddPupil("Adamska", "600100201", "1");
    ASSERT_GT(pupil, 0);
    main->ShowPupil(pupil);
    wxString why;
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilSms)),
                  ExpectAnswered<TFSms>(
                      [](TFSms& dialog)
                      {
                          TPSmsTresc* text = dialog.GetText();
                          // The control's parent is asked because IsShown tells only about the
                          // window itself: a combo box in a hidden panel would still answer true.
                          EXPECT_TRUE(text->GetPriority()->GetParent()->IsShown()) << "the priority offered";
                          EXPECT_EQ(text->GetPriority()->GetSelectedId(), 3) << "the school's default";
                          text->GetPriority()->SelectId(4);
                          text->GetTitle()->ChangeValue(wxString::FromUTF8("Zebranie"));
                          dialog.GetPersonBox(0)->SetValue(true);
                          text->GetText()->SetValue(wxString::FromUTF8("Zebranie w środę o 17:00"));
                          return PressOk(dialog);
                      }),
                  ExpectAnswered<TFLogList>(
                      [&why](TFLogList& log)
                      {
                          // The text is taken only from a log with exactly one row; with any other
                          // count it stays empty and the comparison below fails.
                          if (log.GetList()->GetItemCount() == 1)
                              why = log.GetList()->GetItemText(0, 3);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(why, wxString::FromUTF8("Wysłano przez aplikację (priorytet: Wysoki)"));
    const std::vector<std::string> posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The keys are the field names typed into the gateway by EnterGateway(true), and the priority
    // arrives as a quoted string. The match is exact, including the space after the colon.
    EXPECT_NE(posts[0].find("\"priorytet\": \"4\""), std::string::npos) << posts[0];
    EXPECT_NE(posts[0].find("\"tytul\": \"Zebranie\""), std::string::npos) << posts[0];
    EXPECT_NE(posts[0].find("\"to\": \"600100201\""), std::string::npos) << posts[0];

    // The gateway's dialog shows the field names it keeps.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsInterfaces),
                  ExpectAnswered<TFSmsUst>(
                      [](TFSmsUst& settings)
                      {
                          // The edit tool works on the selected row, so the selection must come
                          // before the press.
                          settings.GetGateways()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                          wxLIST_STATE_SELECTED);
                          wxTEST_DIALOG(PressTool(settings.GetGateways(),
                                                  settings.GetGateways()->GetIdBase() + ListToolEdit),
                                        ExpectAnswered<TFSmsInterfejs>(
                                            [](TFSmsInterfejs& dialog)
                                            {
                                                EXPECT_EQ(dialog.GetField("POLE_PRIORYTET")->GetValue(),
                                                          "priorytet");
                                                EXPECT_EQ(dialog.GetField("POLE_TYTUL")->GetValue(), "tytul");
                                                EXPECT_TRUE(dialog.GetApplication()->GetValue());
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));
}
// "Testuj" of a gateway shows its result once, in its own box: the
// certificate of another authority refused, the gateway's own trusted, and a
// gateway the school does not send through told so at the test and at the
// save; assigned, its test says only that it works.
TEST_F(SmsWindowsTest, GatewaysTestShowsItsResultOnceAndTellsWhenItIsNotAssigned)
{
    // Created directly and never shown: Test and Save are called as methods, so the boxes they
    // open are the only dialogs to answer.
    TFSmsInterfejs dialog(main);
    dialog.GetField("NAZWA")->ChangeValue("Bramka szkolna");
    dialog.GetField("UZYTKOWNIK")->ChangeValue("bramka");
    dialog.GetField("HASLO")->ChangeValue("sekret");
    dialog.GetField("ADRES")->ChangeValue(wxString(site.Address()) + "sms");
    const auto test = [&dialog] { dialog.Test(); };
    // Name, login and address stay the same in all three cases and only the certificate file
    // changes, so a different box can come only from that. The empty case is refused although
    // SetUp gave the web site's settings the very certificate that the last case accepts, so a
    // gateway does not fall back on those settings.
    const struct
    {
        const char* ca;
        const wchar_t* box;
    } cases[] = {
        {"", L"Nie można potwierdzić tożsamości bramki SMS (certyfikat)"},
        {"ca-other.pem", L"Nie można potwierdzić tożsamości bramki SMS (certyfikat)"},
        {"ca.pem",
         L"Połączenie z bramką SMS działa.\nInterfejs nie jest przypisany do szkoły ani do żadnej grupy"},
    };
    for (const auto& c : cases)
    {
        // An empty name must stay empty; passed to File it would no longer stand for a gateway
        // with no certificate file.
        dialog.GetField("CA_PLIK")->ChangeValue(*c.ca ? wxString(site.File(c.ca)) : wxString());
        wxTEST_DIALOG(test(), BoxStartingWith(c.box));
    }
    // A bare file name is refused by the test and by the save alike, and that save returns false,
    // so nothing has been stored up to here.
    dialog.GetField("CA_PLIK")->ChangeValue("ca.pem");
    wxTEST_DIALOG(test(), BoxStartingWith(L"Plik certyfikatów bramki musi być pełną ścieżką"));
    wxTEST_DIALOG(EXPECT_FALSE(dialog.Save()),
                  BoxStartingWith(L"Plik certyfikatów bramki musi być pełną ścieżką"));
    dialog.GetField("CA_PLIK")->ChangeValue(wxString(site.File("ca.pem")));
    // Unlike the refusal above, this box is only a notice: Save returns true and the gateway is
    // stored.
    wxTEST_DIALOG(EXPECT_TRUE(dialog.Save()),
                  BoxStartingWith(L"Interfejs nie jest przypisany do szkoły ani do żadnej grupy"));

    TEngineQuery list;
    ASSERT_TRUE(list.Execute("<SMS TYP_AKCJI=\"INTERFEJS_LISTA\" STATUS=\"1\"/>", false));
    TEngineRecordset rows(list.GetAnswer());
    rows.First();
    ASSERT_FALSE(rows.Eof());
    // The list holds the one gateway just saved, so its first row gives the id needed for the
    // assignment.
    const long gateway = StrToLong(rows.GetField("ID_SMS_INTF"));
    TEngineQuery assign;
    // Category 0 stands for the whole school here, so no group needs a gateway of its own.
    ASSERT_TRUE(assign.ExecuteWrite(
        FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"%ld\"/>",
                      gateway),
        false))
        << gateway << " " << assign.GetDescription();
    // A second dialog is loaded from the stored record, so the certificate path is checked after a
    // full round through the engine.
    TFSmsInterfejs stored(main);
    ASSERT_TRUE(stored.Load(gateway));
    EXPECT_EQ(stored.GetField("CA_PLIK")->GetValue(), wxString(site.File("ca.pem")));
    wxTEST_DIALOG(stored.Test(), ExpectAnswered<wxMessageDialog>(
                                     [](wxMessageDialog& box)
                                     {
                                         // The whole text is compared, not just its start: the
                                         // message for an unassigned gateway begins with the same
                                         // words and would pass a check of the beginning.
                                         EXPECT_EQ(box.GetMessage(), L"Połączenie z bramką SMS działa");
                                         return wxID_OK;
                                     }));
    // Assigned, its save says nothing.
    EXPECT_TRUE(stored.Save());
}

// "Testuj" of a gateway that does not answer waits with a progress window
// whose "Anuluj" gives the test up at once, and says so.
TEST_F(SmsWindowsTest, GatewaysTestOfAHungGatewayIsGivenUpWithCancel)
{
    {
        std::ofstream steer(site.File("zachowanie.json"));
        steer << R"({"sms:": {"czekaj": 40}})";
    }
    TFSmsInterfejs dialog(main);
    dialog.GetField("NAZWA")->ChangeValue("Bramka szkolna");
    dialog.GetField("UZYTKOWNIK")->ChangeValue("bramka");
    dialog.GetField("HASLO")->ChangeValue("sekret");
    dialog.GetField("ADRES")->ChangeValue(wxString(site.Address()) + "sms");
    dialog.GetField("CA_PLIK")->ChangeValue(wxString(site.File("ca.pem")));
    bool cancelled = false;
    // The handler captures local variables by reference, so the timer is stopped as soon as the
    // test returns. It can fire only while Test() lets events through, which means a test that
    // blocked the window would never be cancelled.
    wxTimer watch;
    watch.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   // The progress window is created inside Test() and no pointer to it comes out,
                   // so it is searched for among the top-level windows by its type.
                   for (wxWindow* window : wxTopLevelWindows)
                       if (auto* progress = dynamic_cast<wxMyProgressDialog*>(window))
                           if (auto* button = progress->FindWindow(wxID_CANCEL); button && !cancelled)
                           {
                               wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
                               click.SetEventObject(button);
                               button->ProcessWindowEvent(click);
                               cancelled = true;
                           }
               });
    // Repeats until stopped: if the progress window is not up after 1.5 seconds, the next tick
    // tries again. The cancelled flag keeps later ticks from pressing the button twice.
    watch.Start(1500);
    const auto started = std::chrono::steady_clock::now();
    wxTEST_DIALOG(dialog.Test(), BoxStartingWith(L"Test bramki SMS przerwany"));
    watch.Stop();
    EXPECT_TRUE(cancelled);
    // The click comes about 1.5 seconds in, so 15 leaves room for a slow machine while still
    // failing if Test() sat out the delay set above.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
}

TEST_F(SmsWindowsTest, SchoolsGatewayChosenOverAnotherWorkstationsChoiceIsRefused)
{
    EnterGateway();
    TEngineQuery add;
    long second = 0;
    // Added after EnterGateway, which expects to find a single gateway. In the address, %s is
    // followed directly by "sms", giving the same target as the first one.
    ASSERT_TRUE(add.GetId(FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Druga bramka\" "
                                        "NADAWCA=\"Szkola\" UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" "
                                        "ADRES=\"%ssms\" CA_PLIK=\"%s\"/>",
                                        wxString(site.Address()), wxString(site.File("ca.pem"))),
                          second));
    // Row 0 is the first gateway, as the label checked at the end confirms. The same choice is
    // made twice: refused the first time, accepted the second.
    const auto chooseFirst = [](TFXmlWybor& chooser)
    {
        chooser.GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        return wxID_OK;
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdSmsInterfaces),
                  ExpectAnswered<TFSmsUst>(
                      [&](TFSmsUst& settings)
                      {
                          TPSmsIntfJedn* page = settings.GetAssignments();
                          EXPECT_EQ(page->GetSchoolName()->GetLabel(), "Bramka szkolna");
                          // Another workstation sets the second gateway after this page read the school's.
                          TEngineQuery read, other;
                          // Reads the school's current change number, so the write that follows is
                          // accepted. The page read its own number when the settings opened, and
                          // that one is now out of date.
                          EXPECT_TRUE(
                              read.Execute("<SMS TYP_AKCJI=\"PRZYPISANIE_LISTA\" ID_KATEGORIA=\"-1\"/>"));
                          TEngineRecordset school(read.GetAnswer());
                          school.First();
                          EXPECT_TRUE(other.ExecuteWrite(
                              FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_EDYTUJ\" ID_KATEGORIA=\"0\" "
                                            "ID_SMS_INTF=\"%ld\" ZMIANA_NR=\"%s\"/>",
                                            second, school.GetField("ZMIANA_NR")),
                              false))
                              << other.GetDescription();
                          // The chooser opens as usual and the refusal comes only when its choice
                          // is being saved, hence the two dialogs in this order.
                          wxTEST_DIALOG(page->ChooseSchoolGateway(), ExpectAnswered<TFXmlWybor>(chooseFirst),
                                        BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                          // The name changes although the choice was refused: the page has read
                          // the assignment again. With it came the new change number, which is why
                          // the same choice goes through next.
                          EXPECT_EQ(page->GetSchoolName()->GetLabel(), "Druga bramka");
                          // Read again, the choice is saved.
                          wxTEST_DIALOG(page->ChooseSchoolGateway(), ExpectAnswered<TFXmlWybor>(chooseFirst));
                          EXPECT_EQ(page->GetSchoolName()->GetLabel(), "Bramka szkolna");
                          return wxID_CANCEL;
                      }));
}
} // namespace
