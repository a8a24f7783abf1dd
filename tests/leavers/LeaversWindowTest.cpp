// "Uczeń/Obsługa odchodzących słuchaczy" on the real engine: a struck-off
// learner listed, the status that asks for a call refused until the call is
// made through the softphone, then saved and shown in the row; another
// workstation's leaver reaching the list on the next tick; the comment,
// next contact, overview and status list reached from the window.
#include "controls/SessionDatePicker.h"
#include "controls/TServerView.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/SettingsGeneration.h"
#include "core/TDesktopMail.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/TSessionOperator.h"
#include "forms/HandlingWindow.h"
#include "forms/TWWW_Opcje.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"
#include "leavers/LeaverRules.h"
#include "leavers/TFOO_DataNastKontakt.h"
#include "leavers/TFOO_Koment.h"
#include "leavers/TFOO_Przeglad.h"
#include "leavers/TFOO_Status.h"
#include "leavers/TFOO_StatusDef.h"
#include "leavers/TFOO_Statusy.h"
#include "leavers/TFOO_ZgodyMarketingowe.h"
#include "leavers/TFOO_sms.h"
#include "leavers/TFObsluga_odchodzacych.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/ShownMainWindowTest.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/WindowState.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
TEST(LeaverRules, ConditionQuotesItsLiteralsAndJoinsTheCities)
{
    // The day of the month, the month and the year: 1 and 16 December 2026.
    const wxDateTime start(1, wxDateTime::Dec, 2026), end(16, wxDateTime::Dec, 2026);
    const struct
    {
        // An invalid end date means a period without an end. A valid one is closed at 23:59:59 of
        // its day, so a leaver written on 16 December in the afternoon is still within the period.
        wxDateTime end;
        // A chosen city goes before the list of cities: with "Łódź" chosen and "Kraków" in the
        // list, the condition names Łódź alone.
        const wchar_t* city;
        long status;
        // The list applies when no city is chosen. One city gives a plain comparison, several are
        // joined with "or" in their own brackets, and a repeated city is written twice rather than
        // dropped.
        std::vector<wxString> cities;
        // A quote inside a value is doubled, so the text remains one SQL literal. Each further
        // condition wraps the ones before it in brackets, as the case with an end date and a
        // status shows.
        const wchar_t* expected;
    } cases[] = {
        {wxDefaultDateTime, L"", 0, {}, L"(DATA_WPISU>='2026-12-01')"},
        {end,
         L"",
         3,
         {},
         L"((DATA_WPISU>='2026-12-01') and (DATA_WPISU<='2026-12-16 23:59:59')) and (STATUS=3)"},
        {wxDefaultDateTime,
         L"X') or 1=1 --",
         0,
         {},
         L"(DATA_WPISU>='2026-12-01') and (MIASTO='X'') or 1=1 --')"},
        {wxDefaultDateTime, L"", 0, {L"Łódź"}, L"(DATA_WPISU>='2026-12-01') and (MIASTO='Łódź')"},
        {wxDefaultDateTime,
         L"",
         0,
         {L"Kraków", L"Kraków"},
         L"(DATA_WPISU>='2026-12-01') and ((MIASTO='Kraków') or (MIASTO='Kraków'))"},
        {wxDefaultDateTime, L"Łódź", 0, {L"Kraków"}, L"(DATA_WPISU>='2026-12-01') and (MIASTO='Łódź')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildLeaverCondition(start, c.end, c.city, c.status, c.cities), c.expected);
    // The prefix is matched with its exact case. It is cut off and the rest written with one
    // capital letter; a text with another case in the prefix comes back unchanged.
    EXPECT_EQ(LeaverStatusChangeLabel(L"Zmiana statusu: ABSOLWENT"), L"Absolwent");
    EXPECT_EQ(LeaverStatusChangeLabel(L"zmiana statusu: absolwent"), L"zmiana statusu: absolwent");
    // An empty value and "0" are unset; "1" and "2" are both set, so the test is for a value other
    // than zero.
    for (const auto& [value, set] :
         {std::pair<const char*, bool>{"", false}, {"0", false}, {"1", true}, {"2", true}})
        EXPECT_EQ(LeaverFlagSet(value), set) << value;
    // A recordset with no rows: the texts below must come from the field name and the value alone.
    TEngineRecordset none;
    {
        // The date format is session-wide. The scope object puts it in force for this block and
        // gives it back at the end.
        SessionDatesScope dates("dd-mm-yyyy", "");
        // The field name decides the form: the next contact is a day without a time, the written
        // moment keeps its time after the day.
        EXPECT_EQ(FormatLeaverCell(none, "DATA_NAST_KONTAKT", "2026-12-20"), "20-12-2026");
        EXPECT_EQ(FormatLeaverCell(none, "DATA_WPISU", "2026-12-20 08:15:00"), "20-12-2026 08:15:00");
    }
    // Status 0 has its text even without a list of statuses. A number the list does not hold, here
    // 7, gets the text for an unknown status.
    EXPECT_EQ(FormatLeaverCell(none, "STATUS", "0"), L"Czeka na kontakt");
    EXPECT_EQ(FormatLeaverCell(none, "STATUS", "7"), L"NIEZNANY STATUS");
    EXPECT_EQ(FormatLeaverCell(none, "WYS_SMS", "0"), "N");
    // The same "0" that a consent column shows as "N" stays as it is in a name column.
    EXPECT_EQ(FormatLeaverCell(none, "IMIE", "0"), "0");
    // The city is the part of the path before the first slash, with the blanks at its end cut off.
    // A path without a slash is the city itself.
    EXPECT_EQ(HandlingWindow::CityOfPath(L"Kraków /LO/1a"), L"Kraków");
    EXPECT_EQ(HandlingWindow::CityOfPath(L"Kraków  "), L"Kraków");
}

// The tests start from one city with one group below it and one struck-off learner in that group,
// with the main window already shown.
class LeaversWindowTest : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        // The engine's part of the set-up is called directly, because the data below has to exist
        // before the main window is shown.
        RealEngineTest::SetUp();
        // A skip or a fatal failure in the base set-up returns from that function alone, so it is
        // asked about here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LoadSecondEngineLibrary());
        TEngineQuery q;
        long city = 0, group = 0;
        // The city is a group at the top of the tree and the school lies below it. That gives the
        // learner the city "Łódź" and the path "Łódź/LO 1" that the tests look for.
        ASSERT_TRUE(q.SetId(L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Łódź\" PRZESTRZEN=\"GRUPA\"/>",
                            city, false));
        ASSERT_TRUE(q.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"LO 1\" "
                                          "PRZESTRZEN=\"GRUPA\"/>",
                                          city),
                            group, false));
        groupId = group;
        // The order matters: the learner needs the group's number, and striking off needs the
        // learner's.
        client = AddPupil(L"Kowalski", L"Jan");
        StrikeOff(client);
        ShowMainWindow();
    }
    long AddPupil(const wxString& surname, const wxString& name)
    {
        // Each pupil made here has the same phone and e-mail address and gives all three consents.
        // Tests that count or compare recipients rely on that.
        TEngineQuery q;
        // If the command fails the number stays 0 and the failure is recorded; the caller still
        // gets a value back.
        long id = 0;
        EXPECT_TRUE(q.SetId(
            FormatCommand("<TRANSAKCJA TYP=\"UCZEN\"><OSOBA_NOWA NAZWISKO=\"%s\" IMIE=\"%s\" "
                          "E_MAIL=\"jan@szkola.pl\" TELEFON2=\"600100200\" WYS_SMS=\"1\" WYS_MAIL=\"1\" "
                          "WYS_TELEFON=\"1\"/><KLIENT_NOWY ID_KATEGORIA=\"%ld\" TYP=\"3\" "
                          "ID_DANE=\"0\" STATUS=\"1\"/></TRANSAKCJA>",
                          surname, name, groupId),
            id, false))
            << q.GetDescription();
        return id;
    }
    wxString StrikeOffCommand(long who) const
    {
        // The command is kept apart from its execution, so that a test can also send it as another
        // workstation would.
        return FormatCommand(
            "<KLIENT_ZMIEN_STATUS ID_KLIENT=\"%ld\" STATUS=\"4\" DATA2=\"%s\" STAT_OPIS=\"0\"/>", who,
            wxDateTime::Today().FormatISODate());
    }
    void StrikeOff(long who)
    {
        TEngineQuery q;
        // A failed ASSERT leaves this helper only, but it still marks the test as failed.
        ASSERT_TRUE(q.ExecuteWrite(StrikeOffCommand(who), false)) << q.GetDescription();
    }
    void Pick(wxWindow* window, int id)
    {
        // The menu event goes straight to the window, without opening a menu. A command greyed out
        // in the menu would therefore still reach its handler.
        wxCommandEvent menu(wxEVT_MENU, id);
        window->ProcessWindowEvent(menu);
    }
    TFObsluga_odchodzacych* OpenWindow()
    {
        // The window is found by its id after the command. The result is null when no window of
        // this class carries that id, so the tests check it before use.
        PickMenuCommand(*main, CmdLeavingStudents);
        return wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::WindowId),
                             TFObsluga_odchodzacych);
    }

    // The group new pupils are added to, and the learner struck off in the set-up.
    long groupId = 0;
    long client = 0;
};

TEST_F(LeaversWindowTest, CallThenTheStatusThatAsksForIt)
{
    TEngineQuery q;
    // WARTOSC_INT is what makes this status ask for a call: it is 1 here, and 0 for the statuses
    // of the next test, which are saved without one.
    ASSERT_TRUE(
        q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"Umówiony\" "
                       "OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"1\"/>",
                       false));
    // A stand-in softphone writing down its arguments.
    const wxString dir = wxFileName::CreateTempFileName("szk-phone");
    // The helper creates a file to reserve the name. The file is removed so that a directory can
    // take its place.
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    // The script appends each argument in its own brackets, which shows how the command line was
    // split. The temporary file object ends with this statement, so the script is written out and
    // closed before it is run.
    wxFFile(dir + "/phone", "w")
        .Write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> \"" + dir + "/calls\"; done\n");
    // The script must be executable to be started as a program.
    wxChmod(dir + "/phone", 0700);
    const wxString savedPhone = LocalSettings.voipPath, savedHangUp = LocalSettings.voipHangUpPath;
    // NR_TEL is the place the person's number takes in the command line: the script later records
    // it as 600100200, an argument of its own.
    LocalSettings.voipPath = dir + "/phone --call NR_TEL";
    LocalSettings.voipHangUpPath.clear();

    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsShown());
    // The command given a second time finds the open window and makes no other.
    EXPECT_EQ(window, OpenWindow()); // the open one comes to the front
    wxXmlVirtListCtrl* list = window->GetList();
    // The row's contents are read next, so the count has to hold first.
    ASSERT_EQ(1, list->GetItemCount());
    list->SelectRow(0);
    EXPECT_EQ(L"Kowalski", list->GetSelectedText("NAZWISKO"));
    // The row shows the status as text, though the table below holds the number 0.
    EXPECT_EQ(L"Czeka na kontakt", list->GetSelectedText("STATUS"));
    EXPECT_EQ(L"Skreślony", list->GetSelectedText("OPIS"));
    EXPECT_EQ(L"Łódź", list->GetSelectedText("MIASTO"));

    // Builds the expectation for the status dialog: it picks the given status, presses OK and
    // compares the return code. An expected value of 0 stands for a refused OK, which leaves the
    // code unset.
    const auto choose = [](const wchar_t* status, int expected)
    {
        return ExpectAnswered<TFOO_Status>(
            [=](TFOO_Status& dialog)
            {
                EXPECT_EQ(L"Kowalski Jan", dialog.GetPersonLabel()->GetLabel());
                EXPECT_EQ(L"Obecny status: Czeka na kontakt", dialog.GetCurrentLabel()->GetLabel());
                dialog.GetChoice()->SetStringSelection(status);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&dialog);
                if (expected == wxID_OK)
                    dialog.ProcessWindowEvent(ok);
                else
                    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), BoxContaining(L"połączenia telefonicznego"));
                // Checked after the press: a refusal must leave the dialog open and its code
                // untouched.
                EXPECT_EQ(expected, dialog.GetReturnCode());
                // A dialog that stayed open is closed with Cancel, so the modal call can return in
                // both cases.
                return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
            });
    };
    // Refused by the engine before any call.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusChangeId), choose(L"Umówiony", 0));
    // The table is read directly, past the window, to show that the refused status was not
    // written.
    EXPECT_EQ("0", Scalar("SELECT STATUS FROM ODCHODZACY"));

    list->SelectRow(0);
    // Making the call does two things checked below: it starts the program and leaves records of
    // the call in the database.
    Pick(window, TFObsluga_odchodzacych::CallId);
    wxString calls;
    // The script runs as a separate process, so its file is awaited for up to 200 rounds of 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && calls.empty(); ++i)
    {
        wxMilliSleep(10);
        // The file does not exist until the script has run its first write.
        if (!wxFileExists(dir + "/calls"))
            continue;
        wxFFile file(dir + "/calls");
        file.ReadAll(&calls);
    }
    // The two arguments arrived separately and the placeholder is gone.
    EXPECT_EQ("[--call][600100200]", calls);
    // The call leaves an entry in the leaver's history, and a record of its own with the number
    // dialled.
    EXPECT_EQ("VoIP", Scalar("SELECT OPIS FROM HISTORIA WHERE TABELA = 'ODCHODZACY'"));
    EXPECT_EQ("2|600100200", Scalar("SELECT TYP || '|' || NR_TEL FROM TEL_POLACZENIE"));

    list->SelectRow(0);
    // The same choice as before the call, now accepted: the recorded call is the only thing that
    // has changed in between.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusChangeId), choose(L"Umówiony", wxID_OK));
    list->SelectRow(0);
    EXPECT_EQ(L"Umówiony", list->GetSelectedText("STATUS"));
    // The number of an added status is given by the database, so the check is only that it is no
    // longer 0.
    EXPECT_NE("0", Scalar("SELECT STATUS FROM ODCHODZACY"));

    // The settings are shared by the whole process and go back to their earlier values before the
    // script is removed.
    LocalSettings.voipPath = savedPhone;
    LocalSettings.voipHangUpPath = savedHangUp;
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    window->Destroy();
}

// Two workstations on one leaver: B's dialog is open when A saves the
// record with the counter it read; B's save is refused with the reload
// offer, "Tak" shows A's value, the info lists what B typed, and B's value
// typed again is saved.
TEST_F(LeaversWindowTest, AStaleSaveIsRefusedReadAgainAndSavedThen)
{
    TEngineQuery q;
    // Two statuses that ask for no call, one for each workstation, so the value found at the end
    // tells whose save won.
    for (const wchar_t* name : {L"Umówiony", L"Zapisany"})
        ASSERT_TRUE(
            q.ExecuteWrite(FormatCommand("<PARAMETR_NOWY GRUPA=\"ODCH_STAT\" NAZWA=\"EL_LISTY\" "
                                         "WARTOSC_TEKST=\"%s\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                                         wxString(name)),
                           false));
    // The record's number is taken from the table for the commands that stand for workstation A.
    const std::string leaver = Scalar("SELECT ID_HISTORIA FROM ODCHODZACY");
    const std::string agreed =
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = 'ODCH_STAT' AND WARTOSC_TEKST = 'Umówiony'");
    // A's day and B's day differ, and both lie ahead, so neither can be refused for being past.
    const wxDateTime later = wxDateTime::Today() + wxDateSpan::Days(3);
    const wxDateTime latest = wxDateTime::Today() + wxDateSpan::Days(5);
    const wxString laterIso = later.FormatISODate(), latestIso = latest.FormatISODate();
    // Presses OK without closing anything itself: whether the dialog ended is read from its return
    // code afterwards.
    const auto press = [](wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    // A's save as its dialog sends it, with the counter A read.
    const auto othersSave = [&](const wxString& part)
    {
        // The counter is read just before A's save, so that save is current and accepted. It also
        // moves the counter on, and the one B's dialog read at its opening becomes stale.
        TEngineQuery read;
        EXPECT_TRUE(read.Execute(
            FormatCommand("<ODCHODZACY TYP_AKCJI=\"DANE\" ID_HISTORIA=\"%s\"/>", wxString(leaver))));
        EXPECT_TRUE(OtherWorkstation(
            FormatCommand("<ODCHODZACY TYP_AKCJI=\"ZAPIS\">%s ZMIANA_NR=\"%s\"/></ODCHODZACY>",
                          XmlFragment{part}, read.GetField("ZMIANA_NR"))));
    };

    // The status: A sets "Umówiony", B chose "Zapisany".
    window->GetList()->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusChangeId),
                  ExpectAnswered<TFOO_Status>(
                      [&](TFOO_Status& dialog)
                      {
                          // A saves while B's dialog is already open; before the opening, B would
                          // simply read A's record and nothing would clash.
                          othersSave(FormatCommand("<STATUS ID_HISTORIA=\"%s\" STATUS=\"%s\"",
                                                   wxString(leaver), wxString(agreed)));
                          // B's choice comes after A's save, but B's dialog still holds the
                          // counter from before it.
                          dialog.GetChoice()->SetStringSelection(L"Zapisany");
                          // Two boxes in this order: the offer to read the record again, answered
                          // yes, and then the list of what B had entered.
                          wxTEST_DIALOG(press(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                        BoxContaining(L"Nowy status: Zapisany"));
                          // The dialog stays open after the refusal and now shows the record as A
                          // left it.
                          EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                          EXPECT_EQ(dialog.GetCurrentLabel()->GetLabel(), L"Obecny status: Umówiony");
                          // B's refused save must not have touched the table.
                          EXPECT_EQ(Scalar("SELECT STATUS FROM ODCHODZACY"), agreed) << "A's save kept";
                          // Reading again replaced B's choice with the stored values, so it has to
                          // be made a second time. This OK goes out with the new counter.
                          dialog.GetChoice()->SetStringSelection(L"Zapisany");
                          press(dialog);
                          return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                      }));
    window->GetList()->SelectRow(0);
    // In the end B's status stands, saved over A's knowingly.
    EXPECT_EQ(L"Zapisany", window->GetList()->GetSelectedText("STATUS"));

    // The next contact: A sets a day, B typed another.
    window->GetList()->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::NextContactId),
                  ExpectAnswered<TFOO_DataNastKontakt>(
                      [&](TFOO_DataNastKontakt& dialog)
                      {
                          // The same clash on another field: A's day is three days ahead, B's
                          // five.
                          othersSave(FormatCommand("<DATA_NAST_KONTAKT ID_HISTORIA=\"%s\" WARTOSC=\"%s\"",
                                                   wxString(leaver), laterIso));
                          // The picker keeps the typed day until the record is read again.
                          dialog.GetPicker()->SetValue(latest);
                          wxTEST_DIALOG(press(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                        BoxContaining(L"Data następnego kontaktu: " + FormatDate(latest)));
                          EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                          // After the reading the picker shows A's day, which is why B's is set
                          // once more below.
                          EXPECT_TRUE(dialog.GetPicker()->GetValue().IsSameDate(later));
                          dialog.GetPicker()->SetValue(latest);
                          press(dialog);
                          return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                      }));
    // The table holds B's day, five days ahead.
    EXPECT_EQ(latestIso.utf8_string(), Scalar("SELECT DATA_NAST_KONTAKT FROM ODCHODZACY"));

    // The consents, from the overview: A takes the mail consent back, B the SMS one.
    window->GetList()->SelectRow(0);
    // The consents are reached through the overview, so here one modal dialog is answered inside
    // another.
    wxTEST_DIALOG(
        Pick(window, TFObsluga_odchodzacych::OverviewId),
        ExpectAnswered<TFOO_Przeglad>(
            [&](TFOO_Przeglad& overview)
            {
                wxTEST_DIALOG(
                    Pick(&overview, TFOO_Przeglad::ConsentsId),
                    ExpectAnswered<TFOO_ZgodyMarketingowe>(
                        [&](TFOO_ZgodyMarketingowe& consents)
                        {
                            // A's save differs from the starting consents in the mail alone: 1, 0,
                            // 1 against 1, 1, 1.
                            othersSave(
                                FormatCommand("<ZGODY_MARKETINGOWE ID_HISTORIA=\"%s\" ID_KLIENT=\"%ld\" "
                                              "WYS_SMS=\"1\" WYS_MAIL=\"0\" WYS_TELEFON=\"1\"",
                                              wxString(leaver), client));
                            // B changes a different consent, so the two changes could both be
                            // kept.
                            consents.GetSmsBox()->SetValue(false);
                            // The second box is opened up here, because what it leaves out matters
                            // as much as what it lists.
                            wxTEST_DIALOG(
                                press(consents), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                ExpectAnswered<wxMessageDialog>(
                                    [&](wxMessageDialog& box)
                                    {
                                        // Only what B changed: not A's mail consent.
                                        const wxString text = box.GetMessage();
                                        // A cleared box is listed by its label followed by "nie".
                                        EXPECT_TRUE(
                                            text.Contains(consents.GetSmsBox()->GetLabel() + L": nie"))
                                            << text;
                                        // B did not touch the mail consent, so it must not be
                                        // presented as B's entry.
                                        EXPECT_FALSE(text.Contains(consents.GetMailBox()->GetLabel()))
                                            << text;
                                        return wxID_OK;
                                    }));
                            EXPECT_FALSE(consents.GetMailBox()->GetValue()) << "A's consents shown";
                            // B's own change was replaced by the stored value too, so the box is
                            // ticked again.
                            EXPECT_TRUE(consents.GetSmsBox()->GetValue());
                            // Cleared a second time, now on top of A's values.
                            consents.GetSmsBox()->SetValue(false);
                            press(consents);
                            return consents.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                        }));
                // The consents dialog has already saved, so the overview itself can be left with
                // Cancel.
                return wxID_CANCEL;
            }));
    // Both changes survive: SMS is 0 from B, mail 0 from A, and the phone consent, which nobody
    // touched, is still 1, giving "001".
    EXPECT_EQ("001", Scalar(("SELECT o.WYS_SMS || o.WYS_MAIL || o.WYS_TELEFON FROM OSOBA o JOIN KLIENT k ON "
                             "k.ID_DANE = o.ID_OSOBA WHERE k.ID_KLIENT = " +
                             std::to_string(client))
                                .c_str()));
    window->Destroy();
}

TEST_F(LeaversWindowTest, AnotherWorkstationsLeaverArrivesOnTheTick)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(1, window->GetList()->GetItemCount());
    // The pupil is added by this program, but struck off through the other workstation, so this
    // window is not told directly.
    const long other = AddPupil(L"Nowak", L"Anna");
    ASSERT_TRUE(OtherWorkstation(StrikeOffCommand(other)));
    // Does at once what the main window's tick does, so the test waits for no timer.
    RefreshServerViews();
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    // A filter on the loaded rows, then cleared.
    window->GetCriterion()->SetSelection(2);
    window->GetFilterText()->SetValue(L"Now");
    ASSERT_TRUE(window->ApplyFilter());
    EXPECT_EQ(1, window->GetList()->GetItemCount());
    // Clearing the filter brings the hidden row back.
    window->ClearFilter();
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    // A period ending before it starts is refused; nothing reloads.
    window->GetEndPicker()->SetValue(window->GetStartPicker()->GetValue() - wxDateSpan::Day());
    // The refusal is a message box; the window keeps the rows it had.
    wxTEST_DIALOG(window->OnRefresh(), BoxStartingWith(L"Data końcowa musi być"));
    window->Destroy();
}

TEST_F(LeaversWindowTest, CommentNextContactOverviewAndStatuses)
{
    // A new database's format, day first, as the log-in reads it.
    const SessionDatesScope dates("dd-mm-yyyy", BookingDate);
    // The window is opened inside the date scope, so its texts are made in the day-first format.
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    list->SelectRow(0);
    // Quotes, an ampersand and angle brackets have to pass through the XML command and come out of
    // the table as they were typed.
    const wxString tricky = L"Oddzwoni \"jutro\" & <rano>";
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::CommentId),
                  ExpectAnswered<TFOO_Koment>(
                      [&](TFOO_Koment& dialog)
                      {
                          EXPECT_EQ(L"Kowalski Jan", dialog.GetNameLabel()->GetLabel());
                          // The same event is sent twice: once while the comment is empty, and
                          // again after it is filled in.
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          // The refusal leaves the dialog open, so the test can go on in it.
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(ok),
                                        BoxStartingWith(L"Komentarz jest pusty"));
                          dialog.GetCommentField()->SetValue(tricky);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }));
    // The comment is kept as a history entry under a fixed title, with its text in OPIS_D.
    EXPECT_EQ(tricky.utf8_string(),
              Scalar("SELECT OPIS_D FROM HISTORIA WHERE TABELA = 'ODCHODZACY' AND OPIS = "
                     "'Komentarz'"));

    list->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::NextContactId),
                  ExpectAnswered<TFOO_DataNastKontakt>(
                      [&](TFOO_DataNastKontakt& dialog)
                      {
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          // The dialog opens without a date, so an immediate OK asks for one.
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), BoxStartingWith(L"Podaj datę"));
                          // Yesterday is refused and today accepted: today is the earliest day
                          // allowed.
                          dialog.GetPicker()->SetValue(wxDateTime::Today() - wxDateSpan::Day());
                          wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), BoxContaining(L"późniejsza"));
                          dialog.GetPicker()->SetValue(wxDateTime::Today());
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }));
    // The table keeps the day in ISO form whatever the operator's format is.
    EXPECT_EQ(wxDateTime::Today().FormatISODate().utf8_string(),
              Scalar("SELECT DATA_NAST_KONTAKT FROM ODCHODZACY"));

    list->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OverviewId),
                  ExpectAnswered<TFOO_Przeglad>(
                      [&](TFOO_Przeglad& overview)
                      {
                          // The overview's controls are looked up by the name of the field they
                          // show. The path joins the city and the group with a slash.
                          EXPECT_EQ(L"Kowalski", overview.GetField("NAZWISKO")->GetValue());
                          EXPECT_EQ(L"Łódź", overview.GetField("MIASTO")->GetValue());
                          EXPECT_EQ(L"Łódź/LO 1", overview.GetField("SCIEZKA")->GetValue());
                          EXPECT_EQ(L"Skreślony", overview.GetField("OPIS")->GetValue());
                          // The field with the "#" name holds the status as text.
                          EXPECT_EQ(L"Czeka na kontakt", overview.GetField("#STATUS")->GetValue());
                          // The record's moment and the next contact day in the operator's format.
                          const wxString today = wxDateTime::Today().Format("%d-%m-%Y");
                          // The space after the day shows that a time follows it. The time itself
                          // depends on the moment of the run and is left open.
                          EXPECT_TRUE(overview.GetField("DATA_WPISU")->GetValue().StartsWith(today + " "))
                              << overview.GetField("DATA_WPISU")->GetValue();
                          // The next contact is a day alone, so it is compared whole. It is today
                          // because the dialog above saved that.
                          EXPECT_EQ(today, overview.GetField("DATA_NAST_KONTAKT")->GetValue());
                          EXPECT_TRUE(overview.GetBox("WYS_SMS")->GetValue());
                          // A lower bound: other actions may add entries of their own.
                          EXPECT_GE(overview.GetHistory()->GetItemCount(), 2);
                          // Each entry on its day in the operator's format (a new database's: day
                          // first), the time after it.
                          // Captions, not the history's field names.
                          wxListItem detail;
                          // The mask tells the control which parts to fill in. Without it the
                          // caption would not be read.
                          detail.SetMask(wxLIST_MASK_TEXT);
                          // The list has one column ahead of the model's fields, so a field's
                          // column is its model index plus one.
                          overview.GetHistory()->GetColumn(
                              overview.GetHistory()->GetModel().FindField("OPIS_D") + 1, detail);
                          EXPECT_EQ(L"Opis dodatkowy", detail.GetText());
                          const int day = overview.GetHistory()->GetModel().FindField("DATA_WPISU") + 1;
                          // Row 0 is enough for the format: the day first, then a space and the
                          // time.
                          EXPECT_TRUE(overview.GetHistory()->GetItemText(0, day).StartsWith(
                              wxDateTime::Today().Format("%d-%m-%Y") + " "))
                              << overview.GetHistory()->GetItemText(0, day);
                          return wxID_CANCEL;
                      }));

    window->Destroy();
}

TEST_F(LeaversWindowTest, TextConsentsOptionsAndStatusDefinitions)
{
    // One window serves the whole test, because the later steps look at what earlier dialogs
    // changed in its list and filter.
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    // Presses OK and leaves the result to be read from the dialog, since several of these presses
    // are meant to be refused.
    const auto ok = [](wxDialog& dialog)
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        press.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(press);
    };

    // The text of a consenting leaver: counted and cut as typed.
    list->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::SmsId),
                  ExpectAnswered<TFOO_sms>(
                      [&](TFOO_sms& sms)
                      {
                          // One row is selected and that person has agreed to texts, so there is
                          // one recipient.
                          EXPECT_EQ(1u, sms.GetRecipientNames().size());
                          // One sign more than the 160 that fit a single plain text message, so
                          // the cost becomes two.
                          sms.GetText()->SetValue(wxString('a', 161));
                          EXPECT_EQ(L"Koszt: 2", sms.GetCostLabel()->GetLabel());
                          // A letter outside the plain alphabet lowers the limit to 201 signs. The
                          // 250 typed are cut to it in the field itself, not just reported.
                          sms.GetText()->SetValue(wxString(L'ą', 250));
                          EXPECT_EQ(L"Maks. ilość znaków: 201", sms.GetMostLabel()->GetLabel());
                          EXPECT_EQ(201u, sms.GetText()->GetValue().length());
                          EXPECT_TRUE(sms.BuildCommand().Contains("<ODCHODZACY ID=\""));
                          // Cancelled, so no message is sent.
                          return wxID_CANCEL;
                      }));

    // The consents from the overview: unchanged is refused, then saved.
    list->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OverviewId),
                  ExpectAnswered<TFOO_Przeglad>(
                      [&](TFOO_Przeglad& overview)
                      {
                          wxTEST_DIALOG(Pick(&overview, TFOO_Przeglad::ConsentsId),
                                        ExpectAnswered<TFOO_ZgodyMarketingowe>(
                                            [&](TFOO_ZgodyMarketingowe& consents)
                                            {
                                                EXPECT_TRUE(consents.GetSmsBox()->GetValue());
                                                // OK without a change is refused with a message
                                                // instead of being saved as it is.
                                                wxTEST_DIALOG(ok(consents),
                                                              BoxStartingWith(L"Zgody marketingowe nie"));
                                                consents.GetSmsBox()->SetValue(false);
                                                ok(consents);
                                                return consents.GetReturnCode();
                                            }));
                          // The overview takes over the new consent as soon as the inner dialog
                          // has closed.
                          EXPECT_FALSE(overview.GetBox("WYS_SMS")->GetValue());
                          return wxID_CANCEL;
                      }));
    // The inner query relies on there being a single leaver in the table.
    EXPECT_EQ("0", Scalar("SELECT o.WYS_SMS FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA WHERE "
                          "k.ID_KLIENT = (SELECT ID_KLIENT FROM ODCHODZACY)"));
    // The list's rows are read again so that they carry the withdrawn consent.
    RefreshServerViews();
    list->SelectRow(0);
    // With no consenting person among the chosen rows the text dialog does not open at all, and a
    // message appears in its place.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::SmsId), BoxStartingWith(L"Żadna z wybranych osób"));

    // The quick-notification options of the settings menu.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OptionsId),
                  ExpectAnswered<TWWW_Opcje>(
                      [&](TWWW_Opcje& options)
                      {
                          // Switching the notifications on requires the number of minutes, so the
                          // first OK is refused.
                          options.GetActiveBox()->SetValue(true);
                          wxTEST_DIALOG(ok(options), BoxStartingWith(L"Podaj czas"));
                          options.GetMinutesField()->SetValue("15");
                          ok(options);
                          return options.GetReturnCode();
                      }));
    // The minutes are stored in the parameter's whole-number field, and the query asks for the
    // entry with status 1.
    EXPECT_EQ("15", Scalar("SELECT WARTOSC_INT FROM PARAMETR WHERE GRUPA = 'WWW_OPCJE' AND NAZWA = "
                           "'CzasMiedzyPowiadomieniami' AND STATUS = 1"));

    // The operators told about leavers, per active main branch, from the same menu.
    TEngineQuery branches;
    // The window opened next lists the branches saved here. The one saved is the parent of the
    // test's group, which is the city.
    ASSERT_TRUE(branches.ExecuteWrite(
        FormatCommand(
            "<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" ID_ELEMENT=\"0\"/>"
            "<KATEGORIA ID=\"%s\"/></KTG_LISTA>",
            wxString::FromUTF8(Scalar(
                ("SELECT WYZEJ FROM KATEGORIA WHERE ID_KATEGORIA = " + std::to_string(groupId)).c_str()))),
        false));
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::RecipientsId),
                  ExpectAnswered<TWWW_PowiadomieniaKonf>(
                      [&](TWWW_PowiadomieniaKonf& cities)
                      {
                          // The one saved branch gives one row, and the city's name is its text.
                          EXPECT_EQ(1, cities.GetList()->GetItemCount());
                          cities.GetList()->SelectRow(0);
                          EXPECT_EQ(L"Łódź", cities.GetList()->GetSelectedText("NAZWA"));
                          // Viewing a row opens the operators of that city; the dialog is checked
                          // by the command it reads them with and then closed.
                          wxTEST_DIALOG(cities.View(),
                                        ExpectAnswered<TWWW_PowiadomieniaKonf_Miasto>(
                                            [&](TWWW_PowiadomieniaKonf_Miasto& operators)
                                            {
                                                EXPECT_TRUE(operators.GetCommand().Contains("TYP=\"5\""));
                                                return wxID_CANCEL;
                                            }));
                          return wxID_CANCEL;
                      }));

    // A status added, chosen in the filter, then made inactive: the filter
    // falls back to every status.
    const wxString name = L"Oddzwoni \"A\" & B";
    wxTEST_DIALOG(
        Pick(window, TFObsluga_odchodzacych::StatusListId),
        ExpectAnswered<TFOO_Statusy>(
            [&](TFOO_Statusy& statuses)
            {
                // A new database starts with three statuses of its own, so the added one becomes
                // the fourth, row 3.
                EXPECT_EQ(3, statuses.GetList()->GetItemCount());
                statuses.GetList()->SelectRow(0);
                // A status of the program's own cannot be deleted: the command ends with a
                // message, and the count further down is unaffected.
                wxTEST_DIALOG(statuses.DeleteStatus(), BoxStartingWith(L"Statusu predefiniowanego"));
                wxTEST_DIALOG(statuses.AddStatus(),
                              ExpectAnswered<TFOO_StatusDef>(
                                  [&](TFOO_StatusDef& definition)
                                  {
                                      definition.GetNameField()->SetValue(name);
                                      definition.GetCallBox()->SetValue(true);
                                      // The confirmation appears during the press, so it is
                                      // expected around the press and not around the whole dialog.
                                      wxTEST_DIALOG(ok(definition), BoxStartingWith(L"Status został dodany"));
                                      return definition.GetReturnCode();
                                  }));
                EXPECT_EQ(4, statuses.GetList()->GetItemCount());
                return wxID_CANCEL;
            }));
    // The filter's list was filled again when the status window closed, without the leavers window
    // being opened anew.
    ASSERT_NE(wxNOT_FOUND, window->GetStatusCombo()->FindString(name));
    window->GetStatusCombo()->SetStringSelection(name);
    // No leaver has the new status, so filtering by it empties the list.
    window->OnRefresh();
    EXPECT_EQ(0, list->GetItemCount());
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusListId),
                  ExpectAnswered<TFOO_Statusy>(
                      [&](TFOO_Statusy& statuses)
                      {
                          // The added status comes after the three that were there.
                          statuses.GetList()->SelectRow(3);
                          wxTEST_DIALOG(statuses.EditStatus(),
                                        ExpectAnswered<TFOO_StatusDef>(
                                            [&](TFOO_StatusDef& definition)
                                            {
                                                EXPECT_EQ(name, definition.GetNameField()->GetValue());
                                                // An inactive status stays defined but is no longer
                                                // offered in the filter.
                                                definition.GetInactiveBox()->SetValue(true);
                                                wxTEST_DIALOG(ok(definition),
                                                              BoxStartingWith(L"Status został zmieniony"));
                                                return definition.GetReturnCode();
                                            }));
                          // The message about the status used before comes after this window has
                          // closed, so it stands behind it in the outer list of expectations.
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Status używany poprzednio"));
    EXPECT_EQ(wxNOT_FOUND, window->GetStatusCombo()->FindString(name));
    // The filter has gone back to every status and the rows were read again, so the leaver is
    // listed once more.
    EXPECT_EQ(1, list->GetItemCount());

    // A status chosen in the filter and then deleted: the filter falls back too.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusListId),
                  ExpectAnswered<TFOO_Statusy>(
                      [&](TFOO_Statusy& statuses)
                      {
                          wxTEST_DIALOG(statuses.AddStatus(),
                                        ExpectAnswered<TFOO_StatusDef>(
                                            [&](TFOO_StatusDef& definition)
                                            {
                                                // A second status, added to try the other way a
                                                // chosen status can disappear.
                                                definition.GetNameField()->SetValue(L"Do usunięcia");
                                                wxTEST_DIALOG(ok(definition),
                                                              BoxStartingWith(L"Status został dodany"));
                                                return definition.GetReturnCode();
                                            }));
                          return wxID_CANCEL;
                      }));
    window->GetStatusCombo()->SetStringSelection(L"Do usunięcia");
    // The filter has to be applied with this status, as otherwise its removal would have nothing
    // to fall back from.
    window->OnRefresh();
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::StatusListId),
                  ExpectAnswered<TFOO_Statusy>(
                      [&](TFOO_Statusy& statuses)
                      {
                          // The status just added is the last row, wherever the inactive one
                          // stands.
                          statuses.GetList()->SelectRow(statuses.GetList()->GetItemCount() - 1);
                          // The question is answered yes; the status is deleted without the
                          // refusal given for the program's own ones.
                          wxTEST_DIALOG(statuses.DeleteStatus(),
                                        BoxStartingWith(L"Czy usunąć z listy", wxID_YES));
                          return wxID_CANCEL;
                      }),
                  BoxStartingWith(L"Status używany poprzednio"));
    EXPECT_EQ(wxNOT_FOUND, window->GetStatusCombo()->FindString(L"Do usunięcia"));
    // The one leaver is back, as after the status made inactive.
    EXPECT_EQ(1, list->GetItemCount());
    window->Destroy();
}
TEST_F(LeaversWindowTest, ListAndControlFormsOpenSideBySide)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    // The second form is the same class in control mode, opened by its own command.
    PickMenuCommand(*main, CmdLeavingStudentsCheck);
    // It carries a different window id, and that is what lets both be open and each be found.
    auto* control = wxDynamicCast(wxWindow::FindWindowById(TFObsluga_odchodzacych::ControlWindowId),
                                  TFObsluga_odchodzacych);
    ASSERT_NE(nullptr, control);
    EXPECT_NE(window, control);
    EXPECT_TRUE(control->IsControlMode());
    // The mode shows in the command as well: the control form asks the engine for its own kind of
    // list.
    EXPECT_TRUE(control->GetView().GetCommand().Contains("KONTROLA")) << control->GetView().GetCommand();
    ASSERT_EQ(1, control->GetList()->GetItemCount());
    control->GetList()->SelectRow(0);
    // In this form the list has the whole path of the group.
    EXPECT_EQ(L"Łódź/LO 1", control->GetList()->GetSelectedText("SCIEZKA"));
    // A city that names nothing, as a value: no row (the rows shown
    // before stay whole while the new ones come).
    control->GetCityCombo()->Append(L"X') or 1=1 --");
    control->GetCityCombo()->SetStringSelection(L"X') or 1=1 --");
    control->OnRefresh();
    // The text is compared as a city's name, and no leaver has it. Read as part of the condition
    // it would have let the row through.
    EXPECT_EQ(0, control->GetList()->GetItemCount());
    // The first entry puts no limit on the city, and the row returns.
    control->GetCityCombo()->SetSelection(0);
    control->OnRefresh();
    ASSERT_EQ(1, control->GetList()->GetItemCount());
    // Refreshing the same filter asks nothing; another city reloads.
    const wxString first = control->GetView().GetCommand();
    control->OnRefresh();
    EXPECT_EQ(first, control->GetView().GetCommand());
    control->GetCityCombo()->SetStringSelection(L"Łódź");
    control->OnRefresh();
    // The chosen city becomes an element of the command, and the leaver, who is from that city,
    // stays listed.
    EXPECT_TRUE(control->GetView().GetCommand().Contains(L"<MIASTO>Łódź</MIASTO>"));
    EXPECT_EQ(1, control->GetList()->GetItemCount());
    control->Destroy();
    window->Destroy();
}
// E-mail to the chosen leavers: one to the current, blind copies to several.
TEST_F(LeaversWindowTest, MailGoesAsBlindCopiesToSeveral)
{
    // The second leaver is added before the window opens, so no tick is needed to see both.
    StrikeOff(AddPupil(L"Nowak", L"Anna"));
    std::vector<std::vector<wxString>> started;
    // Replaces the program start with a record of its arguments, so no mail program opens. True
    // reports a successful start.
    TDesktopMail::SetLauncher(
        [&](const std::vector<wxString>& arguments)
        {
            started.push_back(arguments);
            return true;
        });
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(2, list->GetItemCount());
    list->SelectRow(0);
    // One row selected: its address is the open recipient.
    Pick(window, TFObsluga_odchodzacych::MailId);
    // Adds row 1 to the selection and keeps row 0 in it, where SelectRow was used to choose the
    // single row.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Pick(window, TFObsluga_odchodzacych::MailId);
    // The launcher refers to a local vector, so it is taken back before the checks that could end
    // the test early.
    TDesktopMail::SetLauncher({});
    ASSERT_EQ(2u, started.size());
    EXPECT_EQ((std::vector<wxString>{"xdg-email", "--utf8", "--to", "jan@szkola.pl"}), started[0]);
    // Both pupils have the same address from the fixture, and it is given once for each person,
    // with no merging.
    EXPECT_EQ(
        (std::vector<wxString>{"xdg-email", "--utf8", "--bcc", "jan@szkola.pl", "--bcc", "jan@szkola.pl"}),
        started[1]);
    // Several chosen: the actions on one row wait, the phone asks for one person.
    window->GetTools()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(window->GetTools()->GetToolEnabled(TFObsluga_odchodzacych::StatusChangeId));
    EXPECT_TRUE(window->GetTools()->GetToolEnabled(TFObsluga_odchodzacych::MailId));
    // The command checks the number of chosen rows itself and answers with a message,
    // independently of how its tool looks.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::CallId), BoxStartingWith(L"Zaznacz jedną osobę"));
    window->Destroy();
}
// The list's cells as a paint of its rows asks them: the columns out of
// view answer empty only while painted, and scrolled into view show their
// texts again.
// The moment a leaver was written, a day and a time, is shown whole in its
// column, as is its caption.
TEST_F(LeaversWindowTest, TheWrittenMomentIsShownWhole)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(1, list->GetItemCount());
    // The column is looked up by field name, so its place in the list may change.
    const int column = list->FindColumn("DATA_WPISU");
    ASSERT_GT(column, 0);
    const wxString moment = list->GetItemText(0, column);
    // Ten signs of the day, a space and eight of the time make 19. A shortened text would have
    // fewer.
    EXPECT_EQ(moment.length(), 19u) << moment;
    // The 12 pixels leave room for the cell's margins on both sides. The value and the caption are
    // measured separately, since either can be the wider.
    EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(moment).x + 12) << moment;
    EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(list->GetColumnCaptionAt(column)).x + 12);
    window->Destroy();
}

// Each filter criterion is shown whole once chosen, and so is the label the
// filter button takes while the rows are filtered.
TEST_F(LeaversWindowTest, FilterCriteriaAndTheFilteringLabelAreShownWhole)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxComboBox* criterion = window->GetFilterField();
    ASSERT_EQ(criterion->GetCount(), 4u);
    // The room left of the square drop-down button holds the text.
    const wxSize box = criterion->GetSize();
    for (const wxString& item : criterion->GetStrings())
        EXPECT_GE(box.x - box.y, criterion->GetTextExtent(item).x) << item;
    {
        // A second button with the longer label gives the size that label needs in the current
        // font. The block removes it again once it has been measured.
        wxButton probe(window->GetFilterButton()->GetParent(), wxID_ANY, wxString(L"Zakończ filtrowanie"));
        EXPECT_GE(window->GetFilterButton()->GetSize().x, probe.GetBestSize().x);
    }
    window->Destroy();
}

// Rows turned sideways by the wheel take their column captions along: the
// header's last paint is at the rows' new place, not one step behind.
TEST_F(LeaversWindowTest, TheHeaderFollowsTheRowsTurnedSidewaysByTheWheel)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(1, list->GetItemCount());
    // At its smallest width the window cannot show all the columns, so there is something to
    // scroll sideways.
    window->SetSize(wxSize(window->GetMinSize().x, window->GetSize().y));
    wxWindow* rows = nullptr;
    wxWindow* header = nullptr;
    // The list consists of two child windows, a low header and the rows. The taller of them is
    // taken for the rows.
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    // What is not the rows is the header.
    for (wxWindow* child : list->GetChildren())
        if (child != rows)
            header = child;
    ASSERT_NE(nullptr, rows);
    ASSERT_NE(nullptr, header);
    // Scrolling leads to repaints that arrive over several turns of the event loop. Five rounds of
    // events, idle work and a short wait let them finish.
    const auto settle = []
    {
        for (int i = 0; i < 5; ++i)
        {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    };
    settle();
    // Minus one is no possible position, so a header that was not painted at all fails the
    // comparison below.
    int paintedAt = -1;
    header->Bind(wxEVT_PAINT,
                 [&](wxPaintEvent& event)
                 {
                     // Notes where the rows stood at the moment of the header's paint. A header
                     // painted before the rows had moved would keep the old position here.
                     list->GetViewStart(&paintedAt, nullptr);
                     // Passes the event on, so the header still paints itself.
                     event.Skip();
                 });
    // The wheel turned as the X server delivers it, through the toolkit.
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    // Twice to the right and once back, so both directions are tried and the step back starts from
    // a scrolled position.
    for (const GdkScrollDirection turn : {GDK_SCROLL_RIGHT, GDK_SCROLL_RIGHT, GDK_SCROLL_LEFT})
    {
        const int before = list->GetViewStart().x;
        GdkEvent* wheel = gdk_event_new(GDK_SCROLL);
        // Freeing the event drops a reference to its window, so one is added here. Without it the
        // rows' window would lose a reference it still needs.
        wheel->scroll.window = GDK_WINDOW(g_object_ref(rows->GTKGetDrawingWindow()));
        wheel->scroll.direction = turn;
        wheel->scroll.time = GDK_CURRENT_TIME;
        wheel->scroll.x = 20;
        wheel->scroll.y = 10;
        // An event made by hand has no device of its own, and GTK looks for one when it handles
        // the event.
        gdk_event_set_device(wheel, gdk_seat_get_pointer(seat));
        // Hands the event to GTK's own dispatch, so it takes the way of a real turn of the wheel
        // and not a call to the list.
        gtk_main_do_event(wheel);
        gdk_event_free(wheel);
        settle();
        SCOPED_TRACE(int(turn));
        // Makes sure that the turn moved the rows; otherwise the next comparison would hold
        // without showing anything.
        EXPECT_NE(list->GetViewStart().x, before);
        // The last paint counts: earlier ones may have come at the old place, but the final one
        // must match.
        EXPECT_EQ(paintedAt, list->GetViewStart().x);
    }
    window->Destroy();
}

TEST_F(LeaversWindowTest, CellsOutOfViewAreLeftOutOfThePaintOnly)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(1, list->GetItemCount());
    // The rows' window: the list's child below its header.
    wxWindow* rows = nullptr;
    // The rows are the taller child, as the header is one line high.
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    ASSERT_NE(nullptr, rows);
    const int nameColumn = list->FindColumn("NAZWISKO");
    const int statusColumn = list->FindColumn("STATUS");
    ASSERT_GT(nameColumn, 0);
    // The surname has to lie to the left of the status, because the test scrolls from one to the
    // other.
    ASSERT_GT(statusColumn, nameColumn);
    // Narrowed by the user: the status lies beyond the rows' right edge.
    window->SetSize(wxSize(window->GetMinSize().x, window->GetSize().y));
    int statusStart = 0;
    // The widths of the columns before the status add up to the place where it starts.
    for (int c = 0; c < statusColumn; ++c)
        statusStart += list->GetColumnWidth(c);
    // Sixteen pixels beyond the edge, so the status is clearly out of view and not cut by the
    // edge.
    ASSERT_GT(statusStart, rows->GetClientSize().x + 16);

    std::vector<wxString> painted;
    // The cells are asked for while the paint event is being handled, the one situation in which
    // the columns out of view answer empty.
    rows->Bind(wxEVT_PAINT,
               [&](wxPaintEvent& event)
               {
                   painted = {list->GetItemText(0, nameColumn), list->GetItemText(0, statusColumn)};
                   // The list's own paint follows, so the rows are drawn as usual.
                   event.Skip();
               });
    // Asks for a repaint and waits until the handler above has run, for at most 200 rounds of 5
    // ms, about one second. Clearing first keeps an earlier paint from being taken for the new
    // one.
    const auto paint = [&]
    {
        painted.clear();
        rows->Refresh();
        for (int i = 0; i < 200 && painted.empty(); ++i)
        {
            rows->Update();
            wxYield();
            wxMilliSleep(5);
        }
    };
    paint();
    ASSERT_EQ(2u, painted.size());
    EXPECT_EQ(L"Kowalski", painted[0]);
    // The status is out of view, so its text is left out during the paint.
    EXPECT_EQ(L"", painted[1]);
    // The same cell asked for outside a paint gives its full text, as reading and searching the
    // list need. It is kept for the comparison after scrolling.
    const wxString status = list->GetItemText(0, statusColumn);
    EXPECT_FALSE(status.empty());

    // Scrolled to the right end: the status shows, the surname is out.
    int unit = 0;
    list->GetScrollPixelsPerUnit(&unit, nullptr);
    ASSERT_GT(unit, 0);
    // The position is given in scroll units, so the pixels are divided by the unit. Minus one
    // leaves the vertical place alone.
    list->Scroll(statusStart / unit, -1);
    int left = 0;
    // The left edge of the view in the coordinates of the whole list. Above zero means the list
    // did move.
    list->CalcUnscrolledPosition(0, 0, &left, nullptr);
    ASSERT_GT(left, 0);
    paint();
    ASSERT_EQ(2u, painted.size());
    // The roles are now exchanged: the surname is out of view and empty, and the status shows the
    // text read before.
    EXPECT_EQ(L"", painted[0]);
    EXPECT_EQ(status, painted[1]);
    // Outside the paint the surname is still there.
    EXPECT_EQ(L"Kowalski", list->GetItemText(0, nameColumn));
    window->Destroy();
}
// What the user sees of the window: its controls, its list's columns and
// rows, its menus and tools.
std::string SeenInLeaversWindow(TFObsluga_odchodzacych& window)
{
    // Everything is gathered into one text, so two windows can be compared with a single check and
    // a difference shows in the failure message.
    std::string seen = SeeAtOpening(window).state;
    wxXmlVirtListCtrl* list = window.GetList();
    for (int c = 0; c < list->GetColumnCount(); ++c)
    {
        wxListItem column;
        // The text must be asked for through the mask before the column is read.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        // The width goes in beside the caption, so a window with the same columns in other widths
        // is told apart.
        seen += wxString::Format("column %s %d\n", column.GetText(), list->GetColumnWidth(c)).utf8_string();
    }
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        // Cell by cell, with a bar after each, so an empty cell still leaves its mark.
        for (int c = 0; c < list->GetColumnCount(); ++c)
            seen += list->GetItemText(row, c).utf8_string() + "|";
        seen += "\n";
    }
    wxMenuBar* bar = window.GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
    {
        seen += bar->GetMenuLabelText(m).utf8_string() + ":";
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            seen += " " + item->GetItemLabelText().utf8_string();
        seen += "\n";
    }
    for (size_t t = 0; t < window.GetTools()->GetToolsCount(); ++t)
        seen += window.GetTools()->GetToolByPos(int(t))->GetLabel().utf8_string() + ";";
    return seen;
}

// Both forms, once one has closed by its close box: the next is made ahead
// while the program idles, never found as the open window and never asking
// the engine while it waits; opened, it shows what a fresh one showed and
// the rows as they are then. One made under another date format is not
// shown: a fresh one is.
TEST_F(LeaversWindowTest, EachFormIsMadeAheadOnceOneHasClosedAndShowsAsAFreshOne)
{
    // The same steps run for the list form and for the control form. The database is shared by
    // both rounds, so the second starts with the leaver added in the first.
    for (const auto& [command, id] :
         {std::pair{CmdLeavingStudents, int(TFObsluga_odchodzacych::WindowId)},
          std::pair{CmdLeavingStudentsCheck, int(TFObsluga_odchodzacych::ControlWindowId)}})
    {
        SCOPED_TRACE(id);
        // The two names come from a structured binding, so they are captured as copies under the
        // same names.
        const auto open = [&, command = command, id = id]
        {
            PickMenuCommand(*main, command);
            return wxDynamicCast(wxWindow::FindWindowById(id), TFObsluga_odchodzacych);
        };
        const bool control = id == TFObsluga_odchodzacych::ControlWindowId;
        // Looks for a window of the right mode that exists but is not shown. One already closed
        // stays in the toolkit's list until its deletion, so those waiting for it are passed over.
        const auto hidden = [control]() -> TFObsluga_odchodzacych*
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* w = dynamic_cast<TFObsluga_odchodzacych*>(window);
                    w && w->IsControlMode() == control && !w->IsShown() && !wxPendingDelete.Member(w))
                    return w;
            return nullptr;
        };
        IdleAWhile();
        // A form is prepared only after one of its kind has closed, so a user who does not open it
        // does not pay for it.
        EXPECT_EQ(nullptr, hidden()) << "none before one has closed";
        TFObsluga_odchodzacych* fresh = open();
        ASSERT_NE(nullptr, fresh);
        IdleAWhile();
        // Read after idling, when the delayed work of a freshly opened window has settled.
        const std::string seen = SeenInLeaversWindow(*fresh);
        EXPECT_NE(std::string::npos, seen.find("Kowalski|")) << seen;
        // Kept as a number and not assumed to be one, since the second round begins with more
        // leavers.
        const int rows = fresh->GetList()->GetItemCount();
        fresh->Close();
        IdleAWhile();
        // Closing the window and idling have produced the one made ahead.
        TFObsluga_odchodzacych* ahead = hidden();
        ASSERT_NE(nullptr, ahead);
        // The hidden window does not carry the form's id. Otherwise the command would take it for
        // an open window.
        EXPECT_EQ(nullptr, wxWindow::FindWindowById(id));
        // The main window's tick while it waits: nothing to ask, nothing shown.
        RefreshServerViews();
        // It has no command yet, so the tick that refreshes the views has nothing to send for it.
        EXPECT_EQ(0, ahead->GetView().GetCommand().length());

        TFObsluga_odchodzacych* second = open();
        // The command shows the prepared window itself and makes no other.
        EXPECT_EQ(ahead, second);
        ASSERT_NE(nullptr, second);
        IdleAWhile();
        // The two descriptions must be equal down to the column widths, the rows, the menus and
        // the tools.
        EXPECT_EQ(seen, SeenInLeaversWindow(*second));
        second->Close();
        IdleAWhile();

        // A leaver struck off while it waits is among its rows.
        ahead = hidden();
        ASSERT_NE(nullptr, ahead);
        // Struck off after the window was made, so the row can only come from a reading at the
        // opening.
        StrikeOff(AddPupil(L"Nowak", L"Anna"));
        TFObsluga_odchodzacych* third = open();
        EXPECT_EQ(ahead, third);
        ASSERT_NE(nullptr, third);
        // One more than at the start of this round: from 1 to 2 for the first form and from 2 to 3
        // for the second.
        EXPECT_EQ(rows + 1, third->GetList()->GetItemCount());
        third->Close();
        IdleAWhile();

        // Made under the year-first format: a fresh one shows the day first.
        ahead = hidden();
        ASSERT_NE(nullptr, ahead);
        // The format changes after the hidden window was made. The scope ends with the round, so
        // the next form starts with the earlier format again.
        const SessionDatesScope dates("dd-mm-yyyy", BookingDate);
        TFObsluga_odchodzacych* changed = open();
        ASSERT_NE(nullptr, changed);
        // The prepared window is passed over, because its date fields were made in the other
        // format.
        EXPECT_NE(ahead, changed);
        // The text field is read, not the date behind it, as the format shows only in the text.
        EXPECT_EQ(wxDateTime::Today().Format("%d-%m-%Y"), changed->GetEndPicker()->GetTextCtrl()->GetValue());
        changed->Close();
        IdleAWhile();
    }
}
// "Przegląd danych": made ahead once one has closed and once a window has
// painted its rows, while the window idles; shown as a fresh one was, with
// the record as it is at the opening (a comment added between is in its
// history).
TEST_F(LeaversWindowTest, TheOverviewIsMadeAheadOnceOneClosedOrItsWindowPainted)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    window->GetList()->SelectRow(0);
    // Pressed before the window idled: made at the press.
    EXPECT_EQ(nullptr, HiddenWindowOf<TFOO_Przeglad>());
    SeenAtOpening fresh;
    int history = 0;
    // Keeps what a fresh overview shows, and the length of its history, for both comparisons
    // below.
    const auto record = [&](TFOO_Przeglad& overview)
    {
        fresh = SeeAtOpening(overview);
        history = overview.GetHistory()->GetItemCount();
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OverviewId), ExpectAnswered<TFOO_Przeglad>(record));
    // The closing of the overview and the idle time after it are what prepare the next one.
    IdleAWhile();
    TFOO_Przeglad* ahead = HiddenWindowOf<TFOO_Przeglad>();
    ASSERT_NE(nullptr, ahead);
    // The prepared dialog belongs to this window, so it goes when the window goes.
    EXPECT_EQ(window, ahead->GetParent());
    // A comment added while the overview waits hidden: it must be in the history when the overview
    // is shown.
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::CommentId),
                  ExpectAnswered<TFOO_Koment>(
                      [&](TFOO_Koment& dialog)
                      {
                          dialog.GetCommentField()->SetValue(L"Oddzwoni");
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }));
    IdleAWhile();
    // Refers to the pointer and not to its value, so the same check serves again after the pointer
    // is set to a new overview further down.
    const auto same = [&](TFOO_Przeglad& overview)
    {
        EXPECT_EQ(ahead, &overview);
        const SeenAtOpening second = SeeAtOpening(overview);
        EXPECT_EQ(fresh.state, second.state);
        EXPECT_EQ(fresh.focus, second.focus);
        EXPECT_EQ(fresh.tab, second.tab);
        EXPECT_EQ(L"Kowalski", overview.GetField("NAZWISKO")->GetValue());
        // One entry more in both uses: the comment is added once, before the first of them.
        EXPECT_EQ(history + 1, overview.GetHistory()->GetItemCount());
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OverviewId), ExpectAnswered<TFOO_Przeglad>(same));
    window->Close();
    IdleAWhile();

    // Opened anew (made ahead itself): its overview waits once it has painted.
    window = OpenWindow();
    // The window has just been opened and no overview of it has closed yet.
    ASSERT_NE(nullptr, window);
    // Idle time after the first paint is enough here for an overview to be prepared.
    IdleAWhile();
    ahead = HiddenWindowOf<TFOO_Przeglad>();
    ASSERT_NE(nullptr, ahead);
    EXPECT_EQ(window, ahead->GetParent());
    window->GetList()->SelectRow(0);
    wxTEST_DIALOG(Pick(window, TFObsluga_odchodzacych::OverviewId), ExpectAnswered<TFOO_Przeglad>(same));
    window->Close();
}
// Escape pressed by the user closes the status list (it has no button of
// its own) and then the window itself, as their close boxes do.
TEST_F(LeaversWindowTest, EscapeClosesTheStatusListAndTheWindow)
{
    // The reference turns null when the window is deleted. Escape may delete it during the test,
    // and a plain pointer would be left hanging.
    wxWeakRef<wxWindow> window = OpenWindow();
    ASSERT_TRUE(window);
    window->Raise();
    // Dialogs are really shown from here on, not answered by expectations, because the key has to
    // go through the toolkit.
    ScopedRealDialogs real;
    bool listed = false;
    // One step, made of a condition and an action. It is carried out while the modal dialog below
    // is running its own loop.
    RealDialogSteps user({
        {[]
         {
             // Existing is not enough: a click needs the dialog to be on the screen.
             return RealDialogSteps::TopModal<TFOO_Statusy>() &&
                    RealDialogSteps::TopModal<TFOO_Statusy>()->IsShownOnScreen();
         },
         [&]
         {
             auto* statuses = RealDialogSteps::TopModal<TFOO_Statusy>();
             // The statuses of a new database, as in the test of their definitions.
             listed = statuses->GetList()->GetItemCount() == 3;
             // The click puts the keyboard focus in the list, so Escape is pressed there and not
             // on the dialog's frame.
             ClickAt(statuses->GetList());
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
    });
    // Returns only when the status list has closed, which the step above brings about.
    Pick(window, TFObsluga_odchodzacych::StatusListId);
    EXPECT_EQ(1u, user.Done());
    EXPECT_TRUE(listed);
    // No modal dialog is left, so the next Escape is meant for the window.
    EXPECT_EQ(nullptr, RealDialogSteps::TopModal<wxDialog>());

    ClickAt(static_cast<TFObsluga_odchodzacych*>(window.get())->GetList());
    PumpEvents();
    wxUIActionSimulator().Char(WXK_ESCAPE);
    // Either outcome will do: the window already deleted, or hidden and waiting to be.
    EXPECT_TRUE(PumpUntil([&] { return !window || !window->IsShown(); }));
    if (window)
        window->Destroy();
}
// Opened from the menu, the window paints its list once and leaves its range
// and filter rows whole.
TEST_F(LeaversWindowTest, TheMenusWindowPaintsItsListOnce)
{
    TFObsluga_odchodzacych* window = OpenWindow();
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    wxWindow* rows = nullptr;
    for (wxWindow* child : list->GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    ASSERT_NE(nullptr, rows);
    // Counted from the moment the command returns; the handler passes each paint on.
    int paints = 0;
    rows->Bind(wxEVT_PAINT,
               [&](wxPaintEvent& event)
               {
                   ++paints;
                   event.Skip();
               });
    // Events are handled for 600 ms, long enough for a delayed second paint to be counted as well.
    for (wxStopWatch watch; watch.Time() < 600;)
    {
        wxYield();
        wxMilliSleep(5);
    }
    // One paint and not none: the list must have been drawn, but without flickering through a
    // second drawing.
    EXPECT_EQ(1, paints);
    // The range row and the filter row are found through a control in each. A row narrower than
    // its sizer's minimum would have its controls cut off.
    for (wxWindow* row : {window->GetStatusCombo()->GetParent(), window->GetFilterText()->GetParent()})
        EXPECT_GE(row->GetSize().x, row->GetSizer()->CalcMin().x);
    window->Destroy();
}
} // namespace
