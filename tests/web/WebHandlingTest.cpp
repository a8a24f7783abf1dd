// "Uczeń/Obsługa zapisów ze strony WWW" in the main window: the downloaded
// enrolments of the status chosen, the days and the city, the statuses'
// names in the list, the filter, and one window of the kind at a time.
#include "controls/SessionDatePicker.h"
#include "controls/TCellListView.h"
#include "controls/TFLogList.h"
#include "controls/TFXmlWybor.h"
#include "controls/WindowFit.h"
#include "controls/wxImportListCtrl.h"
#include "controls/wxXmlDatePickerCtrl.h"
#include "controls/wxXmlTextCtrl.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TEngineRecordset.h"
#include "core/WebMessagingHooks.h"
#include "forms/TWWW_Opcje.h"
#include "forms/TWWW_PowiadomieniaKonf.h"
#include "forms/TWWW_PowiadomieniaKonf_Miasto.h"
#include "lists/TListaToolBarBase.h"
#include "messaging/TPSmsTresc.h"
#include "messaging/TWWW_sms.h"
#include "shell/TMain.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/DateFormatChoice.h"
#include "tests/support/ListHeaders.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TWWW_DataNastKontakt.h"
#include "web/TWWW_Koment.h"
#include "web/TWWW_Obsluga.h"
#include "web/TWWW_Status.h"
#include "web/TWWW_StatusDef.h"
#include "web/TWWW_Statusy.h"
#include "web/TWWW_Zapis.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toolbar.h>

using namespace szk;
using namespace szk::test;

namespace
{
class WebHandlingTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends that function alone; without this check
        // the code below would go on with no database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        // As the program at its start: the library next to the executable,
        // windows grown to their content when shown.
        ASSERT_TRUE(LoadSecondEngineLibrary());
        InstallWindowFit();
        // The database opened again as the workstation's entry names the site.
        LocalSettings.dbFile = databasePath;
        // These settings have to be in place before BuildOpenDatabaseCommand is called: it takes
        // no arguments, so what it says about the site can't be handed to it any other way.
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        // The login comes after the database was opened again, and before the commands that add
        // the branches. The password is sent as its digest, not as plain text.
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
        // Two city branches, added as the group tree adds main branches.
        for (const wchar_t* city : {L"Kraków", L"Warszawa"})
            ASSERT_TRUE(open.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%d\" NAZWA=\"%s\" "
                                                 "PRZESTRZEN=\"GRUPA\"/>",
                                                 0, wxString(city)),
                                   cities[city[0] == L'K' ? 0 : 1], false));
    }
    // Undoes SetUp in the global settings, so the site's address, certificate file and key don't
    // reach the next test in the same process. The window fitting is removed before the base
    // fixture goes.
    void TearDown() override
    {
        LocalSettings.webAddress.clear();
        LocalSettings.webCaFile.clear();
        LocalSettings.webKey.clear();
        RemoveWindowFit();
        RealEngineTest::TearDown();
    }
    // December's enrolments fetched from the site.
    static void FetchDecember(TEngineQuery& q)
    {
        // ASSERT here returns from this helper alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(q.ExecuteWrite(
            "<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>",
            false));
    }
    // The command bars are built before the window is shown, and the tests then pick commands from
    // its menu. The window is made with new and has no parent; the test closes it with
    // CloseTestMainWindow.
    static TMain* OpenMainWindow()
    {
        auto* main = new TMain(nullptr, wxID_ANY);
        main->BuildCommandBars();
        main->Show();
        return main;
    }
    // The window as its menu command opens it.
    static TWWW_Obsluga* OpenWebWindow(TMain& main)
    {
        PickMenuCommand(main, CmdPupilWebEnrolments);
        // The window is found by its fixed id. The cast gives null both when there is no such
        // window and when it is of another class, which is why callers check the pointer before
        // using it.
        return wxDynamicCast(wxWindow::FindWindowById(32001), TWWW_Obsluga);
    }
    static void Press(wxWindow* window, int id)
    {
        // The event goes straight to the window's handler and has been handled when the call
        // returns, so the next line can check the outcome. The button itself is bypassed,
        // including whether it is enabled.
        wxCommandEvent press(wxEVT_BUTTON, id);
        window->ProcessWindowEvent(press);
    }
    // A member of the fixture, so it is constructed anew for each test before SetUp runs, and
    // SetUp has only to check that it started.
    StandInSite site;
    // SetUp picks the slot by the first letter: "Kraków" begins with K and goes to 0, the other
    // name to 1. A third city would overwrite one of these two ids.
    long cities[2] = {}; // Kraków, Warszawa
};

TEST_F(WebHandlingTest, ListsTheChosenStatusDaysAndCity)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    // Added before the window is opened, so its combo reads it: three statuses come with the
    // database and this one makes four.
    ASSERT_TRUE(q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                               "WARTOSC_TEKST=\"Oddzwonić\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                               false));
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->IsShown());
    // The statuses in their codes' order, the first chosen and listed.
    wxComboBox* statuses = window->GetStatusCombo();
    ASSERT_EQ(4u, statuses->GetCount());
    EXPECT_EQ(L"Nowy", statuses->GetString(0));
    EXPECT_EQ(L"Oddzwonić", statuses->GetString(3));
    EXPECT_EQ(0, statuses->GetSelection());
    // The combo's positions count from 0 and the status codes from 1, so the first entry asks for
    // STATUS 1 and the fourth, further down, for STATUS 4.
    EXPECT_TRUE(window->GetList()->GetCommand().Contains("STATUS=\"1\"")) << window->GetList()->GetCommand();
    EXPECT_EQ(L"Nowy", window->GetStatusName("1"));
    // The codes in use are 1 to 4, so 9 belongs to no status and gets the fallback text instead of
    // an empty name.
    EXPECT_EQ(L"NIEZNANY STATUS", window->GetStatusName("9"));
    // Every city branch of the school, none chosen.
    EXPECT_EQ(wxString(), window->GetCityCombo()->GetString(0));
    // Looked for by name and not by position: the test fixes just the empty entry at the top, not
    // the order of the cities after it.
    EXPECT_NE(wxNOT_FOUND, window->GetCityCombo()->FindString(L"Kraków"));
    EXPECT_NE(wxNOT_FOUND, window->GetCityCombo()->FindString(L"Warszawa"));
    // With no city chosen the list for the engine is empty, which the first search below shows to
    // mean no limit: all three records come back.
    EXPECT_EQ(wxString(), window->BuildCityList());

    window->GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    Press(window, TWWW_Obsluga::RefreshButtonId);
    EXPECT_EQ(3, window->GetList()->GetItemCount());
    // Narrows three records to the two of Kraków. The choice stays in force for the searches that
    // follow until the window is destroyed.
    window->GetCityCombo()->SetStringSelection(L"Kraków");
    Press(window, TWWW_Obsluga::RefreshButtonId);
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    // Another status: none of the records holds it.
    statuses->SetSelection(3);
    Press(window, TWWW_Obsluga::RefreshButtonId);
    // The number drops from 2 to 0 with the same days and city, so the status alone made the
    // difference.
    EXPECT_EQ(0, window->GetList()->GetItemCount());
    EXPECT_TRUE(window->GetList()->GetCommand().Contains("STATUS=\"4\"")) << window->GetList()->GetCommand();
    // Days the wrong way round send nothing.
    statuses->SetSelection(0);
    // The end, 30 November, is now before the start, 1 December. The 0 rows checked after the box
    // are those left by the previous status, as the refused search replaces nothing.
    window->GetEndPicker()->SetValue(wxDateTime(30, wxDateTime::Nov, 2026));
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::RefreshButtonId),
                  BoxStartingWith(L"Data końcowa musi być późniejsza"));
    EXPECT_EQ(0, window->GetList()->GetItemCount());
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    Press(window, TWWW_Obsluga::RefreshButtonId);
    // Two and not three, because Kraków is still chosen. ASSERT is used since the filter checks
    // below count from this number.
    ASSERT_EQ(2, window->GetList()->GetItemCount());

    // The filter: a criterion and a value are needed; the surname's start.
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::FilterButtonId), BoxStartingWith(L"Wybierz kryterium"));
    // The criterion is asked for before the value: with neither given the first box came, and with
    // the criterion alone the second one comes.
    window->GetFilterField()->SetStringSelection(L"Nazwisko");
    wxTEST_DIALOG(Press(window, TWWW_Obsluga::FilterButtonId), BoxStartingWith(L"Podaj wartość"));
    // The odd mix of letters shows that case is ignored, and the missing rest of the surname that
    // its beginning is enough.
    window->GetFilterText()->ChangeValue("zIEL");
    Press(window, TWWW_Obsluga::FilterButtonId);
    EXPECT_EQ(1, window->GetList()->GetItemCount());
    // While the filter is on, its text is locked and the same button serves to end it, so the
    // value shown is always the one the rows were filtered by.
    EXPECT_FALSE(window->GetFilterText()->IsEnabled());
    EXPECT_EQ(L"Zakończ filtrowanie", window->GetFilterButton()->GetLabel());
    // The second press takes the filter off: both Kraków rows are back and the text can be edited
    // again.
    Press(window, TWWW_Obsluga::FilterButtonId);
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    EXPECT_TRUE(window->GetFilterText()->IsEnabled());

    // "Ustawienia": the enrolments' options (the group the leavers window
    // keeps too); no active main branch and none served: no city to view.
    const auto pick = [window](int item)
    {
        // Sends the menu command directly to the window, without opening the menu; whatever dialog
        // it raises is handled by the wxTEST_DIALOG around the call.
        wxCommandEvent menu(wxEVT_MENU, item);
        window->ProcessWindowEvent(menu);
    };
    wxTEST_DIALOG(pick(TWWW_Obsluga::OptionsId), ExpectAnswered<TWWW_Opcje>(
                                                     [](TWWW_Opcje& options)
                                                     {
                                                         EXPECT_EQ(L"Opcje powiadomień dla zapisów WWW",
                                                                   options.GetTitle());
                                                         // OK is sent as an event so that the dialog's own
                                                         // checks and save run. Returning the dialog's code
                                                         // afterwards passes on how the handler ended it; a
                                                         // plain wxID_OK would hide a refusal.
                                                         wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                         ok.SetEventObject(&options);
                                                         options.ProcessWindowEvent(ok);
                                                         return options.GetReturnCode();
                                                     }));
    // Smallest and largest value both 0 means that every option in the group is 0. With no rows at
    // all min and max would be null and the text empty, so this also shows that the save wrote the
    // group.
    EXPECT_EQ("0|0", Scalar("SELECT min(WARTOSC_INT) || '|' || max(WARTOSC_INT) FROM PARAMETR WHERE GRUPA = "
                            "'WWW_OPCJE'"));
    // Options saved on another workstation while the dialog is open are not
    // overwritten: Ok is refused with the message and the dialog stays.
    wxTEST_DIALOG(
        pick(TWWW_Obsluga::OptionsId),
        ExpectAnswered<TWWW_Opcje>(
            [](TWWW_Opcje& options)
            {
                // The change counter is read while the dialog is already open, and the other save
                // sends it back, so that save is accepted. The counter the dialog holds is out of
                // date from then on.
                TEngineQuery counter, other;
                EXPECT_TRUE(counter.Execute("<PARAMETRY_DANE GRUPA=\"WWW_OPCJE\"/>"));
                EXPECT_TRUE(other.ExecuteWrite(
                    FormatCommand("<PARAMETRY_ZAPISZ GRUPA=\"WWW_OPCJE\" ZMIANA_NR=\"%s\">"
                                  "<PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" NAZWA=\"PowiadamianieAktywne\" "
                                  "WARTOSC_INT=\"0\"/><PARAMETR_ZAPISZ GRUPA=\"WWW_OPCJE\" "
                                  "NAZWA=\"CzasMiedzyPowiadomieniami\" WARTOSC_INT=\"45\"/>"
                                  "</PARAMETRY_ZAPISZ>",
                                  counter.GetField("ZMIANA_NR")),
                    false))
                    << other.GetDescription();
                // Values that differ from the other workstation's 0 and 45, so that the database
                // check after the dialog can tell whose save is stored.
                options.GetActiveBox()->SetValue(true);
                options.GetMinutesField()->SetValue("5");
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&options);
                wxTEST_DIALOG(options.ProcessWindowEvent(ok),
                              BoxStartingWith(L"Dane zostały zmienione przez innego operatora"));
                // OK was refused and the dialog is still open, so it is left by cancelling.
                return wxID_CANCEL;
            }));
    // The other workstation's pair is still there. An overwrite by the dialog would read 1|5.
    EXPECT_EQ("0|45", Scalar("SELECT a.WARTOSC_INT || '|' || b.WARTOSC_INT FROM PARAMETR a, PARAMETR b WHERE "
                             "a.GRUPA = 'WWW_OPCJE' AND a.NAZWA = 'PowiadamianieAktywne' AND b.GRUPA = "
                             "'WWW_OPCJE' AND b.NAZWA = 'CzasMiedzyPowiadomieniami'"));
    wxTEST_DIALOG(pick(TWWW_Obsluga::RecipientsId), ExpectAnswered<TWWW_PowiadomieniaKonf>(
                                                        [](TWWW_PowiadomieniaKonf& branches)
                                                        {
                                                            EXPECT_EQ(0, branches.GetList()->GetItemCount());
                                                            return wxID_CANCEL;
                                                        }));

    // The command again brings the same window, as it stands.
    PickMenuCommand(*main, CmdPupilWebEnrolments);
    // The same pointer shows that no second window was made, and the two rows below that the days
    // and the city chosen earlier were not reset.
    EXPECT_EQ(window, wxWindow::FindWindowById(32001));
    EXPECT_EQ(2, window->GetList()->GetItemCount());
    window->Destroy();
    // Destroy on a top-level window only queues it for deletion; the idle pass is what deletes it,
    // so it is gone before the main window is closed.
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
// Closed by its user, the window is kept hidden: the command shows it again
// clean (days, city, status, order, filter and chosen rows of the last
// opening gone; cities, statuses and rows read anew), and what is done in it
// still reaches the engine.
TEST_F(WebHandlingTest, OpenedAgainAfterItsCloseIsClean)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(3, list->GetItemCount());
    // Kept from the first opening as the measure of a clean window: the same command later means
    // that the criteria it carries are back at their first values.
    const wxString firstCommand = list->GetCommand();
    // The ids in the order the engine gave them. Row counts alone would not notice a sort left
    // over from the first opening.
    std::vector<long> answerOrder;
    for (long i = 0; i < list->GetItemCount(); ++i)
        answerOrder.push_back(list->GetIdAt(i));
    const unsigned statusCount = window->GetStatusCombo()->GetCount();
    const wxArrayString cityChoices = window->GetCityCombo()->GetStrings();

    window->GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    window->GetCityCombo()->SetStringSelection(L"Kraków");
    Press(window, TWWW_Obsluga::RefreshButtonId);
    ASSERT_EQ(2, list->GetItemCount());
    // A click on the surname's header, made by hand with the column set in the event. It is sent
    // twice to give the list an order that the next opening has to drop.
    wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
    click.SetEventObject(list);
    click.m_col = list->FindColumn("NAZWISKO");
    for (int i = 0; i < 2; ++i)
        list->GetEventHandler()->ProcessEvent(click);
    window->GetFilterField()->SetStringSelection(L"Nazwisko");
    // The filter is left on when the window is closed, so that the text, the button's label and
    // the locked field all have something to be reset from.
    window->GetFilterText()->ChangeValue("zIEL");
    Press(window, TWWW_Obsluga::FilterButtonId);
    ASSERT_EQ(1, list->GetItemCount());
    list->SelectRow(0);
    // Chosen without a refresh, so that the combo differs from both the rows shown and the
    // default. Together with the selected row and the maximized frame it is state that must not
    // survive the close.
    window->GetStatusCombo()->SetSelection(1);
    window->Maximize();
    // A status added meanwhile, as the status list adds one.
    ASSERT_TRUE(q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                               "WARTOSC_TEKST=\"Oddzwonić\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                               false));

    // Close returns true when the close was handled and not vetoed. The idle pass after it would
    // delete a window queued for destruction, so the pointers used from here on rely on the window
    // being hidden and not destroyed.
    EXPECT_TRUE(window->Close());
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(window->IsShown());
    // Hidden, it holds no rows nor their answer.
    EXPECT_EQ(0, list->GetItemCount());
    // The query lets go of its answer too, so a hidden window doesn't hold the downloaded records
    // in memory.
    EXPECT_EQ(nullptr, list->GetQuery().GetAnswer());
    // The hidden window can still be found by its id, which lets the menu command bring it back
    // instead of making another.
    ASSERT_EQ(window, wxWindow::FindWindowById(32001));
    PickMenuCommand(*main, CmdPupilWebEnrolments);
    ASSERT_EQ(window, wxWindow::FindWindowById(32001));
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->IsMaximized());
    EXPECT_EQ(firstCommand, list->GetCommand());
    // The default days run from one month before today up to today, not the December days entered
    // before the close.
    EXPECT_TRUE(window->GetStartPicker()->GetValue().IsSameDate(wxDateTime::Today() - wxDateSpan::Month()));
    EXPECT_TRUE(window->GetEndPicker()->GetValue().IsSameDate(wxDateTime::Today()));
    EXPECT_EQ(wxString(), window->GetCityCombo()->GetValue());
    // No city was added meanwhile, so reading the cities anew has to give the same entries, with
    // none doubled.
    EXPECT_EQ(cityChoices, window->GetCityCombo()->GetStrings());
    // One more than before the close: the status added while the window was open appears because
    // the combo is filled again. Positions count from 0, so the old count is the new entry's
    // position.
    ASSERT_EQ(statusCount + 1, window->GetStatusCombo()->GetCount());
    EXPECT_EQ(0, window->GetStatusCombo()->GetSelection());
    EXPECT_EQ(L"Oddzwonić", window->GetStatusCombo()->GetString(statusCount));
    EXPECT_EQ(wxNOT_FOUND, window->GetFilterField()->GetSelection());
    EXPECT_EQ(wxString(), window->GetFilterText()->GetValue());
    EXPECT_TRUE(window->GetFilterText()->IsEnabled());
    EXPECT_EQ(L"Filtruj", window->GetFilterButton()->GetLabel());
    // Every row again, in the answer's order, none chosen, no sort arrow.
    ASSERT_EQ(3, list->GetItemCount());
    // Compared row by row with the ids kept at the start; rows still sorted by surname from the
    // header clicks need not match.
    for (long i = 0; i < list->GetItemCount(); ++i)
        EXPECT_EQ(answerOrder[i], list->GetIdAt(i)) << i;
    EXPECT_EQ(0, list->GetSelectedItemCount());
    // With nothing chosen the list gives 0 as the selected id.
    EXPECT_EQ(0, list->GetSelectedId());
    wxListItem column;
    // The mask asks for the column's image alone. An image index of -1 means that the header has
    // none, so no arrow is left on a column.
    column.SetMask(wxLIST_MASK_IMAGE);
    for (int c = 0; c < list->GetColumnCount(); ++c)
        EXPECT_TRUE(list->GetColumn(c, column) && column.GetImage() == -1) << c;

    // The next contact of a row saved through the window kept.
    long anna = -1;
    // The row is looked up by first name, as its position depends on the answer's order. The -1
    // set above stays if nobody matches and is caught before it is used as an index.
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->GetModel().GetFieldOfRow(i, "IMIE") == "Anna")
            anna = i;
    ASSERT_GE(anna, 0);
    list->SelectRow(anna);
    const wxDateTime tomorrow = wxDateTime::Today() + wxDateSpan::Day();
    wxCommandEvent menu(wxEVT_MENU, TWWW_Obsluga::NextContactId);
    wxTEST_DIALOG(window->ProcessWindowEvent(menu), ExpectAnswered<TWWW_DataNastKontakt>(
                                                        [&](TWWW_DataNastKontakt& dialog)
                                                        {
                                                            // Tomorrow is a day the dialog accepts; it refuses
                                                            // an empty date and yesterday.
                                                            dialog.GetPicker()->SetValue(tomorrow);
                                                            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                            ok.SetEventObject(&dialog);
                                                            dialog.ProcessWindowEvent(ok);
                                                            return dialog.GetReturnCode();
                                                        }));
    // Read from the database and not from the list, so it shows that a window kept through a close
    // still saves. Anna's enrolment has the number 501 on the site.
    EXPECT_EQ(tomorrow.FormatISODate().ToStdString(),
              Scalar("SELECT DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_WWW = 501"));
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}

// The call from the window's menu reaches the softphone with the row's number
// and leaves the call in the record's history; only then the status that
// asks for a call is saved, with the next contact, and shown in the row.
TEST_F(WebHandlingTest, CallThenTheStatusThatAsksForIt)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    // WARTOSC_INT is the flag that ties a status to a phone call: 1 here, so the engine wants a
    // call first, and 0 for the next one. Added first after the three predefined statuses, this
    // one gets the code 4.
    ASSERT_TRUE(q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                               "WARTOSC_TEKST=\"Czeka na kontakt\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"1\"/>",
                               false));
    ASSERT_TRUE(q.ExecuteWrite("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                               "WARTOSC_TEKST=\"Brak kontaktu\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                               false));
    // A stand-in softphone writing down its arguments.
    const wxString dir = wxFileName::CreateTempFileName("szk-phone");
    // CreateTempFileName makes an empty file to reserve the name, and a directory of that name
    // can't be made until the file is gone.
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    // Each argument is written in its own brackets, so the check can tell "--call" and the number
    // as two arguments from one argument holding both. The temporary wxFFile closes at the end of
    // the statement, before the script is made executable and run.
    wxFFile(dir + "/phone", "w")
        .Write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> \"" + dir + "/calls\"; done\n");
    wxChmod(dir + "/phone", 0700);
    // The fixture's TearDown doesn't put these two back, so the test keeps them and restores them
    // at its end.
    const wxString savedPhone = LocalSettings.voipPath, savedHangUp = LocalSettings.voipHangUpPath;
    // NR_TEL stands for the number: the softphone is started with the row's phone in its place, as
    // the recorded arguments show.
    LocalSettings.voipPath = dir + "/phone --call NR_TEL";
    LocalSettings.voipHangUpPath.clear();

    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(3, list->GetItemCount());
    long anna = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
    {
        if (list->GetModel().GetFieldOfRow(i, "IMIE") == "Anna")
            anna = i;
    }
    ASSERT_GE(anna, 0);
    // The engine's own id of the record, needed below to find its history entry; it is not the
    // site's number 501.
    const long id = list->GetModel().GetId(anna);
    const auto pick = [window](int item)
    {
        wxCommandEvent menu(wxEVT_MENU, item);
        window->ProcessWindowEvent(menu);
    };
    // Builds the answer for the status dialog, used once for a refusal and once for a success. The
    // inner lambda captures by value, because it runs after this one has returned and its
    // parameters are gone.
    const auto choose = [](const wchar_t* status, const wxDateTime& day, int expected)
    {
        return ExpectAnswered<TWWW_Status>(
            [=](TWWW_Status& dialog)
            {
                EXPECT_EQ(L"Kowalska Anna", dialog.GetNameLabel()->GetLabel());
                EXPECT_EQ(L"Obecny status: Nowy", dialog.GetCurrentLabel()->GetLabel());
                // No unanswered calls yet: "Brak kontaktu" is not offered.
                EXPECT_EQ(wxNOT_FOUND, dialog.GetStatusChoice()->FindString(L"Brak kontaktu"));
                // Taken in as a learner only by the learner's save.
                EXPECT_EQ(wxNOT_FOUND, dialog.GetStatusChoice()->FindString(L"Przyjęty"));
                // Choosing an entry from code sends no event, so the combo's event is sent by
                // hand. The dialog then reacts as to the operator's own choice, and its date field
                // has to hold a valid day.
                dialog.GetStatusChoice()->SetStringSelection(status);
                wxCommandEvent selected(wxEVT_COMBOBOX, TWWW_Status::StatusChoiceId);
                dialog.ProcessWindowEvent(selected);
                EXPECT_TRUE(dialog.GetDatePicker()->GetValue().IsValid());
                dialog.GetDatePicker()->SetValue(day);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&dialog);
                // A success is expected without any box, a refusal with the one box that names the
                // missing phone call.
                if (expected == wxID_OK)
                    dialog.ProcessWindowEvent(ok);
                else // the engine's refusal of the phone-call rule
                    wxTEST_DIALOG(dialog.ProcessWindowEvent(ok), BoxContaining(L"połączenia telefonicznego"));
                // With 0 expected, the dialog must not have been ended by OK: a refused save
                // leaves it open with the return code still unset.
                EXPECT_EQ(expected, dialog.GetReturnCode());
                return dialog.GetReturnCode();
            });
    };

    // The status asking for a call is refused by the engine before the call.
    list->SelectRow(anna);
    wxTEST_DIALOG(pick(TWWW_Obsluga::StatusChangeId), choose(L"Czeka na kontakt", wxDateTime::Today(), 0));
    EXPECT_EQ("1", Scalar("SELECT STATUS FROM ZAPIS WHERE ID_WWW = 501"));

    // Two rows chosen: nobody is called.
    list->SelectRow(anna);
    // Any row other than Anna's will do: row 1 if she is in row 0, otherwise row 0. Setting the
    // state directly adds it to the selection instead of replacing hers.
    list->SetItemState(anna == 0 ? 1 : 0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(pick(TWWW_Obsluga::CallId), BoxStartingWith(L"Zaznacz jedną osobę"));
    // Takes the second row out of the selection again, so that Anna's is the one left for the call
    // that goes through.
    list->SetItemState(anna == 0 ? 1 : 0, 0, wxLIST_STATE_SELECTED);
    pick(TWWW_Obsluga::CallId);
    wxString calls;
    // The softphone is a separate process and may write after the menu command has returned. The
    // loop waits at most 200 times 10 ms, about 2 seconds, and ends as soon as something has been
    // read.
    for (int i = 0; i < 200 && calls.empty(); ++i)
    {
        wxMilliSleep(10);
        if (!wxFileExists(dir + "/calls"))
            continue;
        wxFFile file(dir + "/calls");
        file.ReadAll(&calls);
    }
    // One pair of brackets for the switch and one for the number, with nothing after them: the
    // attempt with two rows chosen started no call of its own.
    EXPECT_EQ("[--call][600100501]", calls);
    // Looked up by the record's own id, so an entry written for another enrolment would not count.
    EXPECT_EQ("VoIP", Scalar(("SELECT OPIS FROM HISTORIA WHERE TABELA = 'ZAPIS' AND ID_ELEMENT = " +
                              std::to_string(id))
                                 .c_str()));
    EXPECT_EQ("600100501", Scalar("SELECT NR_TEL FROM TEL_POLACZENIE WHERE TYP = 1"));

    // Now the status is saved with the next contact and shown in the row
    // (the current row is the one chosen last).
    list->SelectRow(anna);
    wxTEST_DIALOG(pick(TWWW_Obsluga::StatusChangeId),
                  choose(L"Czeka na kontakt", wxDateTime::Today(), wxID_OK));
    // The same choice that was refused before the call is now stored: code 4, the first after the
    // three predefined, with today as the next contact.
    EXPECT_EQ("4|" + wxDateTime::Today().FormatISODate().ToStdString(),
              Scalar("SELECT STATUS || '|' || DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_WWW = 501"));
    // The list's columns are one to the right of the model's fields, so the field with index 0 is
    // shown in column 1. Without the +1 the text of the neighbouring column would be read.
    const int statusColumn = list->GetModel().FindField("STATUS") + 1;
    EXPECT_EQ(L"Czeka na kontakt", list->GetItemText(anna, statusColumn));

    // The record from the list: its data, status and history; a comment
    // from its toolbar joins the history.
    ASSERT_NE(nullptr, window->GetTools()->FindById(TWWW_Obsluga::ReviewId));
    EXPECT_TRUE(window->GetTools()->GetToolEnabled(TWWW_Obsluga::MailId));
    // The event that a double click or Enter on a row sends. It is raised on the list, where it
    // arises in use, and leads to the record window.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    // The three expectations are used up in the order the windows appear, not by nesting: the
    // record first, then the comment dialog its tool opens, then the box that the empty comment
    // raises inside that dialog.
    wxTEST_DIALOG(list->ProcessWindowEvent(activated),
                  ExpectAnswered<TWWW_Zapis>(
                      [](TWWW_Zapis& record)
                      {
                          EXPECT_EQ(L"Kowalska", record.GetField("NAZWISKO")->GetValue());
                          EXPECT_EQ(L"600100501", record.GetField("TELEFON1")->GetValue());
                          EXPECT_EQ(L"Czeka na kontakt", record.GetStatusField()->GetValue());
                          // The call and the status change, each on its day in the
                          // operator's format (a new database's: day first) with the time after it.
                          EXPECT_EQ(2, record.GetHistory()->GetItemCount());
                          const int day = record.GetHistory()->GetModel().FindField("DATA_WPISU") + 1;
                          // Just the beginning is compared, since the time of the entry can't be
                          // known in advance.
                          EXPECT_TRUE(record.GetHistory()->GetItemText(0, day).StartsWith(
                              wxDateTime::Today().Format("%d-%m-%Y") + " "))
                              << record.GetHistory()->GetItemText(0, day);
                          wxCommandEvent tool(wxEVT_TOOL, TWWW_Zapis::CommentId);
                          record.ProcessWindowEvent(tool);
                          // The two entries for the call and the status have become three. The
                          // tool's handler returns after the comment dialog is closed, so the
                          // history has already been read again here.
                          EXPECT_EQ(3, record.GetHistory()->GetItemCount());
                          return wxID_CANCEL;
                      }),
                  ExpectAnswered<TWWW_Koment>(
                      [](TWWW_Koment& dialog)
                      {
                          EXPECT_EQ(L"Kowalska Anna", dialog.GetNameLabel()->GetLabel());
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&dialog);
                          dialog.ProcessWindowEvent(ok); // empty: refused
                          // Quotes, an ampersand and angle brackets mean something in XML, and the
                          // comment travels to the engine in an XML command. The database check
                          // after the dialogs shows that they arrive unchanged.
                          dialog.GetCommentField()->ChangeValue(L"Oddzwoni \"jutro\" & <rano>");
                          dialog.ProcessWindowEvent(ok);
                          return dialog.GetReturnCode();
                      }),
                  BoxStartingWith(L"Komentarz jest pusty"));
    EXPECT_EQ("Oddzwoni \"jutro\" & <rano>",
              Scalar("SELECT OPIS_D FROM HISTORIA WHERE OPIS = 'Komentarz' AND TABELA = 'ZAPIS'"));

    // Put back before the directory is removed, so that the settings don't go on naming a program
    // that no longer exists.
    LocalSettings.voipPath = savedPhone;
    LocalSettings.voipHangUpPath = savedHangUp;
    wxDir::Remove(dir, wxPATH_RMDIR_RECURSIVE);
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
// A dialler that ends with a failure (here a softphone line's program, and
// xdg-open without a line when the system has nothing for sip:) makes no
// call: the operator is told, and neither the call's history entry nor its
// call record is written, so the status that asks for a call stays refused.
TEST_F(WebHandlingTest, AFailedDiallerLogsNoCall)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    const wxString dir = wxFileName::CreateTempFileName("szk-phone");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    for (const wxString name : {"phone", "xdg-open"})
    {
        // Writes its arguments as one line and then ends with 3, a failure code. The line shows
        // that the program was really started, which tells a failed dialler from one that was not
        // found.
        wxFFile(dir + "/" + name, "w").Write("#!/bin/sh\necho \"$@\" >> \"" + dir + "/calls\"\nexit 3\n");
        wxChmod(dir + "/" + name, 0700);
    }
    const wxString savedPhone = LocalSettings.voipPath, savedHangUp = LocalSettings.voipHangUpPath;
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", dir + ":" + path);
    LocalSettings.voipHangUpPath.clear();

    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(3, list->GetItemCount());
    // Two rounds: first a softphone line whose program fails, then an empty line, where the
    // program falls back to xdg-open. The setting is changed while the window stays open.
    for (const wxString& line : {dir + "/phone --call NR_TEL", wxString()})
    {
        LocalSettings.voipPath = line;
        list->SelectRow(0);
        wxCommandEvent menu(wxEVT_MENU, TWWW_Obsluga::CallId);
        // The box is wanted in both rounds; were it missing in either, that round would fail here.
        wxTEST_DIALOG(window->ProcessWindowEvent(menu), BoxContaining(L"Połączenie nie zostało wykonane"));
    }
    wxString calls;
    wxFFile(dir + "/calls").ReadAll(&calls);
    // One line for each start, so two lines mean that both diallers ran. No waiting is needed as
    // in the successful call: the script writes before it ends, and the failure is reported after
    // its end.
    EXPECT_EQ(2, calls.Freq('\n')) << calls;
    // Both tables are checked because a successful call leaves a row in each: the history entry
    // and the call record.
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM HISTORIA WHERE OPIS = 'VoIP'"));
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM TEL_POLACZENIE"));

    // PATH belongs to the whole process, so later tests would go on looking in the removed
    // directory if it were not restored.
    wxSetEnv("PATH", path);
    LocalSettings.voipPath = savedPhone;
    LocalSettings.voipHangUpPath = savedHangUp;
    wxDir::Remove(dir, wxPATH_RMDIR_RECURSIVE);
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}

// "Pobierz" of the window while the site does not answer: "Anuluj" of its
// progress window ends the download within about a second, nothing stored.
TEST_F(WebHandlingTest, CancelEndsAHangingDownloadAtOnce)
{
    {
        wxFFile steer(wxString(site.File("zachowanie.json")), "w");
        steer.Write("{\"/api/pobranie\": {\"czekaj\": 30}}");
    }
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxStopWatch watch;
    // Stays -1 until the timer has found a progress window, so the check below can tell "never
    // shown" from an early cancel.
    long cancelledAt = -1;
    wxTimer cancel;
    // The menu command below doesn't return until the download has ended, so the cancel can't be
    // written after it. The timer's handler runs meanwhile, while the download lets events
    // through.
    cancel.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    // The test has no pointer to the progress window, which the download makes
                    // itself, so it is looked for among all top-level windows by its class.
                    for (wxWindow* top : wxTopLevelWindows)
                        if (auto* progress = dynamic_cast<wxMyProgressDialog*>(top))
                        {
                            cancelledAt = watch.Time();
                            progress->RequestCancel();
                            // Returning without starting the timer again matters: the second
                            // download at the end of the test must not be cancelled as well.
                            return;
                        }
                    // No progress window yet, so the search is repeated after another 100 ms.
                    cancel.StartOnce(100);
                });
    // The first look comes 700 ms after the start, which leaves the download time to begin and
    // show its window.
    cancel.StartOnce(700);
    wxCommandEvent menu(wxEVT_MENU, TWWW_Obsluga::DownloadId);
    wxTEST_DIALOG(window->ProcessWindowEvent(menu), BoxContaining(L"Przerwano"));
    const long ended = watch.Time();
    // Removed so that the site answers normally again; the next download would otherwise wait in
    // the same way.
    wxRemoveFile(wxString(site.File("zachowanie.json")));
    ASSERT_GE(cancelledAt, 0) << "no progress window was shown";
    // Measured from the cancel and not from the start, so the time spent waiting for the progress
    // window doesn't count. The 1800 ms leave some room above the second or so the cancel may
    // take.
    EXPECT_LT(ended - cancelledAt, 1800) << "the download went on after the cancel";
    // No enrolments were in the database before the download, so 0 means that the broken download
    // left nothing behind.
    EXPECT_EQ("0", Scalar("SELECT count(*) FROM ZAPIS"));
    // The next download goes through.
    wxTEST_DIALOG(window->ProcessWindowEvent(menu), BoxContaining(L"Pobrano nowych rekord"));
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
// Two workstations on one enrolment: B's status dialog is open when A saves
// another status with the counter it read; B's save is refused with the
// reload offer, "Tak" shows A's status as the current one, and B's status
// chosen again is saved.
TEST_F(WebHandlingTest, AStaleStatusChangeIsRefusedReadAgainAndSavedThen)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    for (const wchar_t* name : {L"Oddzwonić", L"Rozmowa"})
        ASSERT_TRUE(
            q.ExecuteWrite(FormatCommand("<PARAMETR_NOWY GRUPA=\"ZAPIS_STAT\" NAZWA=\"EL_LISTY\" "
                                         "WARTOSC_TEKST=\"%s\" OPIS=\"\" OPCJE=\"0\" WARTOSC_INT=\"0\"/>",
                                         wxString(name)),
                           false));
    // The codes are read back by the statuses' names, since the engine gives them out. These are
    // the values that the STATUS field of an enrolment holds.
    const std::string recall =
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = 'ZAPIS_STAT' AND WARTOSC_TEKST = 'Oddzwonić'");
    const std::string talk =
        Scalar("SELECT ID_WLASNE FROM PARAMETR WHERE GRUPA = 'ZAPIS_STAT' AND WARTOSC_TEKST = 'Rozmowa'");
    const std::string anna = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    long row = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
    {
        if (list->GetModel().GetFieldOfRow(i, "IMIE") == "Anna")
            row = i;
    }
    ASSERT_GE(row, 0);
    list->SelectRow(row);
    const auto press = [](wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    wxCommandEvent menu(wxEVT_MENU, TWWW_Obsluga::StatusChangeId);
    // The handler runs with B's dialog already open, so the counter B will send has been read
    // before anything in the handler changes the record.
    wxTEST_DIALOG(window->ProcessWindowEvent(menu),
                  ExpectAnswered<TWWW_Status>(
                      [&](TWWW_Status& dialog)
                      {
                          EXPECT_EQ(L"Obecny status: Nowy", dialog.GetCurrentLabel()->GetLabel());
                          // A's save as its status dialog sends it, with the counter A read.
                          TEngineQuery read;
                          // A reads the record while nothing has been saved yet, so A and B hold
                          // the same counter. A's save is therefore the accepted one, and it
                          // leaves B's counter out of date.
                          EXPECT_TRUE(read.Execute(
                              FormatCommand("<ZAPIS TYP_AKCJI=\"DANE\" ID_ZAPIS=\"%s\"/>", wxString(anna))));
                          EXPECT_TRUE(OtherWorkstation(
                              FormatCommand("<ZAPIS TYP_AKCJI=\"ZAPIS\"><ZAPIS_STATUS ID_ZAPIS=\"%s\" "
                                            "STATUS=\"%s\" ZMIANA_NR=\"%s\"/></ZAPIS>",
                                            wxString(anna), wxString(recall), read.GetField("ZMIANA_NR"))));
                          dialog.GetStatusChoice()->SetStringSelection(L"Rozmowa");
                          // Two boxes in this order: the notice of the other operator's change,
                          // answered with "Tak", and then one that repeats what B had entered, so
                          // that the choice isn't lost unseen when the record is read again.
                          wxTEST_DIALOG(press(dialog), BoxStartingWith(kChangedByAnotherMessage, wxID_YES),
                                        BoxContaining(L"Nowy status: Rozmowa"));
                          // Neither box may end the dialog as saved; B has to press OK again.
                          EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
                          EXPECT_EQ(L"Obecny status: Oddzwonić", dialog.GetCurrentLabel()->GetLabel());
                          // The reload changed what the dialog shows and not the record: the
                          // database still holds A's status.
                          EXPECT_EQ(Scalar("SELECT STATUS FROM ZAPIS WHERE ID_WWW = 501"), recall)
                              << "A's save kept";
                          // The choice is made once more after the reload, and this time OK goes
                          // out with the counter just read, so the engine takes it.
                          dialog.GetStatusChoice()->SetStringSelection(L"Rozmowa");
                          press(dialog);
                          // Anything other than a save is turned into a cancel, so a second
                          // refusal can't pass as success; the database check after the dialog
                          // would then fail.
                          return dialog.GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
                      }));
    EXPECT_EQ(Scalar("SELECT STATUS FROM ZAPIS WHERE ID_WWW = 501"), talk);
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}

// "Ustawienia/Lista statusów" of the window: a status added with its call
// flag, a predefined one kept, a used one kept; the window's combo follows.
TEST_F(WebHandlingTest, StatusListKeepsTheWindowsStatuses)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    // The three statuses a new database brings. The numbers below count from here.
    ASSERT_EQ(3u, window->GetStatusCombo()->GetCount());
    const auto tool = [](wxWindow& on, int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        on.ProcessWindowEvent(event);
    };
    const auto press = [](wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };
    wxCommandEvent menu(wxEVT_MENU, TWWW_Obsluga::StatusListId);
    // Three levels of dialogs: the list of statuses, the window defining one status, and the boxes
    // it raises. Each level is answered from inside the one above it.
    wxTEST_DIALOG(
        window->ProcessWindowEvent(menu),
        ExpectAnswered<TWWW_Statusy>(
            [&](TWWW_Statusy& statuses)
            {
                EXPECT_EQ(3, statuses.GetList()->GetItemCount());
                // False when just opened and true after the first status is added.
                EXPECT_FALSE(statuses.WasChanged());
                // A new status asking for a call; its name once only.
                wxTEST_DIALOG(
                    tool(statuses, ListToolAdd),
                    ExpectAnswered<TWWW_StatusDef>(
                        [&](TWWW_StatusDef& definition)
                        {
                            // The number is blank because a status gets its code when it is saved.
                            EXPECT_EQ(L"ID:       ", definition.GetIdLabel()->GetLabel());
                            // Names compare whatever the case; a fixed name keeps its spelling.
                            for (const wchar_t* taken : {L"Nowy", L"NOWY", L"przyjęty"})
                            {
                                // Each refusal leaves the dialog open, so one dialog serves for
                                // all three names. "NOWY" and "przyjęty" are the existing names in
                                // another case.
                                definition.GetNameField()->ChangeValue(taken);
                                wxTEST_DIALOG(press(definition),
                                              BoxStartingWith(L"Istnieje już inny status"));
                            }
                            // Pairs of a name as typed and the spelling the box must ask for. The
                            // second one shows that a longer name is caught as well when it begins
                            // with a fixed name.
                            const std::pair<const wchar_t*, const wchar_t*> fixed[] = {
                                {L"czeka na kontakt", L"Czeka na kontakt"},
                                {L"BRAK KONTAKTU - 3 próby", L"Brak kontaktu"}};
                            for (const auto& [typed, spelling] : fixed)
                            {
                                definition.GetNameField()->ChangeValue(typed);
                                wxTEST_DIALOG(press(definition),
                                              BoxContaining(wxString(L"dokładnie tak: ") + spelling));
                            }
                            // Neither taken nor close to a fixed name, so it is accepted. The
                            // quotes and the ampersand have to come through the XML command and
                            // back into the combo unchanged.
                            definition.GetNameField()->ChangeValue(L"Umówiony \"A&B\"");
                            definition.GetCallBox()->SetValue(true);
                            wxTEST_DIALOG(press(definition), BoxStartingWith(L"Status został dodany"));
                            return definition.GetReturnCode();
                        }));
                EXPECT_TRUE(statuses.WasChanged());
                EXPECT_EQ(4, statuses.GetList()->GetItemCount());
                // The predefined first status is kept.
                statuses.GetList()->SelectRow(0);
                // The box is all that comes, with no question before it: a predefined status is
                // refused outright.
                wxTEST_DIALOG(tool(statuses, ListToolDelete), BoxStartingWith(L"Statusu predefiniowanego"));
                return wxID_CANCEL;
            }));
    // The call flag set in the dialog is stored as WARTOSC_INT 1, and the new status takes 4, the
    // next code after the three predefined ones.
    EXPECT_EQ("1|Umówiony \"A&B\"", Scalar("SELECT WARTOSC_INT || '|' || WARTOSC_TEKST FROM PARAMETR WHERE "
                                           "GRUPA = 'ZAPIS_STAT' AND ID_WLASNE = 4"));
    ASSERT_EQ(4u, window->GetStatusCombo()->GetCount());
    EXPECT_EQ(L"Umówiony \"A&B\"", window->GetStatusCombo()->GetString(3));
    // The combo is filled anew after the list of statuses closes, and the status chosen before,
    // the first, is chosen again.
    EXPECT_EQ(0, window->GetStatusCombo()->GetSelection());
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
// "Zmień datę następnego kontaktu" and "Wyślij sms" of the window: the date
// checked and saved on the current row; one SMS to the chosen rows through
// the school's gateway, on the numbers the engine reads, each result shown.
TEST_F(WebHandlingTest, NextContactAndSmsToTheChosenRows)
{
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    long gateway = 0;
    ASSERT_TRUE(
        q.GetId(FormatCommand("<SMS TYP_AKCJI=\"INTERFEJS_NOWY\" NAZWA=\"Bramka\" NADAWCA=\"Szkola\" "
                              "UZYTKOWNIK=\"bramka\" HASLO=\"sekret\" WYS_APLIKACJA=\"0\" ADRES=\"%s\" "
                              "CA_PLIK=\"%s\" />",
                              wxString(site.Address()) + "sms", wxString(site.File("ca.pem"))),
                gateway, false));
    // A gateway alone is not enough: it is assigned here to category 0. The contacts test leaves
    // both steps out and sees a reason in place of the number's readiness.
    ASSERT_TRUE(q.ExecuteWrite(
        FormatCommand("<SMS TYP_AKCJI=\"PRZYPISANIE_NOWE\" ID_KATEGORIA=\"0\" ID_SMS_INTF=\"%ld\"/>",
                      gateway),
        false));
    // Messages left in the file from before would satisfy the search for the numbers at the end,
    // even if nothing were sent now.
    if (wxFileExists(wxString(site.File("sms.jsonl"))))
        wxRemoveFile(wxString(site.File("sms.jsonl")));
    TempConfigStore config;
    config.Open();
    TMain* main = OpenMainWindow();
    auto* window = OpenWebWindow(*main);
    ASSERT_NE(nullptr, window);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_TRUE(window->GetTools()->GetToolEnabled(TWWW_Obsluga::NextContactId));
    EXPECT_TRUE(window->GetTools()->GetToolEnabled(TWWW_Obsluga::SmsId));
    long anna = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
    {
        if (list->GetModel().GetFieldOfRow(i, "IMIE") == "Anna")
            anna = i;
    }
    ASSERT_GE(anna, 0);
    const auto pick = [window](int item)
    {
        wxCommandEvent menu(wxEVT_MENU, item);
        window->ProcessWindowEvent(menu);
    };
    const auto pressOk = [](wxDialog& dialog)
    {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
    };

    const wxDateTime tomorrow = wxDateTime::Today() + wxDateSpan::Day();
    list->SelectRow(anna);
    wxTEST_DIALOG(pick(TWWW_Obsluga::NextContactId),
                  ExpectAnswered<TWWW_DataNastKontakt>(
                      [&](TWWW_DataNastKontakt& dialog)
                      {
                          EXPECT_EQ(L"Kowalska Anna", dialog.GetNameLabel()->GetLabel());
                          EXPECT_EQ(L"Zmiana daty następnego kontaktu", dialog.GetTitle());
                          // The record has no next contact yet, so the field starts empty, and OK
                          // pressed at once meets the first check.
                          EXPECT_TRUE(dialog.GetPicker()->GetXmlValue().empty());
                          wxTEST_DIALOG(pressOk(dialog), BoxStartingWith(L"Podaj datę następnego kontaktu"));
                          // Yesterday passes the check for an empty field and meets the one for a
                          // past day. Tomorrow then passes both, so one dialog goes through all
                          // three cases.
                          dialog.GetPicker()->SetValue(wxDateTime::Today() - wxDateSpan::Day());
                          wxTEST_DIALOG(pressOk(dialog),
                                        BoxStartingWith(L"Data następnego kontaktu musi być"));
                          dialog.GetPicker()->SetValue(tomorrow);
                          pressOk(dialog);
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(tomorrow.FormatISODate().ToStdString(),
              Scalar("SELECT DATA_NAST_KONTAKT FROM ZAPIS WHERE ID_WWW = 501"));
    const int nextColumn = list->GetModel().FindField("DATA_NAST_KONTAKT") + 1;
    // The list shows the day in the operator's format and the test holds it in ISO form, so the
    // two are compared as dates and not as texts.
    EXPECT_TRUE(IsSameDateText(list->GetItemText(anna, nextColumn), tomorrow.FormatISODate()))
        << list->GetItemText(anna, nextColumn);
    // The same date again is no change.
    wxTEST_DIALOG(pick(TWWW_Obsluga::NextContactId),
                  ExpectAnswered<TWWW_DataNastKontakt>(
                      [&](TWWW_DataNastKontakt& dialog)
                      {
                          // Nothing was altered in the dialog, so the stored date and the field
                          // agree and OK is refused. The dialog stays open and is cancelled.
                          wxTEST_DIALOG(pressOk(dialog),
                                        BoxStartingWith(L"Data następnego kontaktu nie została"));
                          return wxID_CANCEL;
                      }));

    // E-mail to the chosen rows: their addresses as blind copies (what the
    // messaging folder's compose window gets).
    const auto savedMail = SchoolMailHook().Get();
    wxString to, blind;
    // Takes the place of the compose window and notes what it would have been given. It holds
    // references to the two local strings, so it must not stay set after this test has ended.
    SchoolMailHook().Set([&](wxWindow*, const wxString& recipients, const wxString& copies)
                         { to = recipients, blind = copies; });
    // Adds each row to the selection by its state, which choosing one row after another would not
    // do.
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    pick(TWWW_Obsluga::MailId);
    EXPECT_EQ(wxString(), to);
    // The addresses are joined with semicolons: three of them have two between them. With several
    // rows the recipient stays empty, so that the people don't see one another's addresses.
    EXPECT_EQ(2u, blind.Freq(';')) << blind;
    EXPECT_TRUE(blind.Contains(L"jan@example.org")) << blind;
    // The only chosen row unchosen again: the mail goes to it, as the recipient.
    list->SelectRow(-1);
    list->SelectRow(anna);
    // Clears the selection mark and leaves the row as the current one; the window falls back to
    // that row when nothing is chosen.
    list->SetItemState(anna, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(0, list->GetSelectedItemCount());
    // Both were filled by the first mail, so without clearing them a hook that wasn't called again
    // could go unnoticed.
    to.clear(), blind.clear();
    pick(TWWW_Obsluga::MailId);
    EXPECT_EQ(L"anna@example.org", to);
    EXPECT_EQ(wxString(), blind);
    SchoolMailHook().Set(savedMail);

    // All three rows chosen: one send, three results.
    for (long i = 0; i < list->GetItemCount(); ++i)
        list->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Set from inside the results window; it stays 0 if that window never appears.
    int results = 0;
    wxTEST_DIALOG(pick(TWWW_Obsluga::SmsId),
                  ExpectAnswered<TWWW_sms>(
                      [&](TWWW_sms& dialog)
                      {
                          EXPECT_EQ(L"Wiadomość SMS", dialog.GetTitle());
                          EXPECT_EQ(3, dialog.GetRecipientCount());
                          // Who will get it, as the engine finds them, before the send.
                          TCellListView* shown = dialog.GetRecipients();
                          EXPECT_EQ(3, shown->GetItemCount());
                          // All the numbers are put into one text first, so the check doesn't
                          // depend on the order in which the engine gives the recipients.
                          wxString numbers;
                          for (long i = 0; i < shown->GetItemCount(); ++i)
                          {
                              numbers += shown->GetItemText(i, 0) + ";";
                              EXPECT_EQ(L"otrzyma wiadomość", shown->GetItemText(i, 1));
                          }
                          for (const char* number : {"600100501", "600100502", "600100503"})
                              EXPECT_TRUE(numbers.Contains(number)) << numbers;
                          // An empty text is refused before anything is sent, and the dialog stays
                          // open for the text that follows.
                          wxTEST_DIALOG(pressOk(dialog), BoxStartingWith(L"Treść SMS jest pusta"));
                          dialog.GetText()->GetText()->SetValue(L"Zapraszamy \"jutro\" & <rano>");
                          // The results window comes while OK is still being handled, so the
                          // number of its rows is noted here and compared after both windows are
                          // closed.
                          wxTEST_DIALOG(pressOk(dialog), ExpectAnswered<TFLogList>(
                                                             [&](TFLogList& log)
                                                             {
                                                                 results = log.GetList()->GetItemCount();
                                                                 return wxID_OK;
                                                             }));
                          return dialog.GetReturnCode();
                      }));
    EXPECT_EQ(3, results);
    std::ifstream in(site.File("sms.jsonl"));
    std::string posts((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* number : {"600100501", "600100502", "600100503"})
        EXPECT_NE(posts.find(number), std::string::npos) << number;
    EXPECT_NE(posts.find("Zapraszamy"), std::string::npos) << posts;

    // The record window's own tools: its next contact shown in it and in the
    // row afterwards; its SMS to the record alone.
    const wxDateTime later = tomorrow + wxDateSpan::Day();
    // Choosing Anna's row replaces the selection of all three, so the record window and its SMS
    // concern her alone. The day after tomorrow is used because the date already stored would be
    // refused as unchanged.
    list->SelectRow(anna);
    wxTEST_DIALOG(
        pick(TWWW_Obsluga::ReviewId),
        ExpectAnswered<TWWW_Zapis>(
            [&](TWWW_Zapis& record)
            {
                EXPECT_TRUE(record.GetTools()->GetToolEnabled(TWWW_Zapis::NextContactId));
                wxCommandEvent next(wxEVT_TOOL, TWWW_Zapis::NextContactId);
                wxTEST_DIALOG(record.ProcessWindowEvent(next),
                              ExpectAnswered<TWWW_DataNastKontakt>(
                                  [&](TWWW_DataNastKontakt& dialog)
                                  {
                                      // The dialog opened from the record window starts with the
                                      // date saved from the list, so both places work on the same
                                      // stored value.
                                      EXPECT_TRUE(IsSameDateText(dialog.GetDate(), tomorrow.FormatISODate()));
                                      dialog.GetPicker()->SetValue(later);
                                      pressOk(dialog);
                                      return dialog.GetReturnCode();
                                  }));
                EXPECT_TRUE(
                    IsSameDateText(record.GetField("DATA_NAST_KONTAKT")->GetValue(), later.FormatISODate()));
                wxCommandEvent sms(wxEVT_TOOL, TWWW_Zapis::SmsId);
                wxTEST_DIALOG(record.ProcessWindowEvent(sms),
                              ExpectAnswered<TWWW_sms>(
                                  [](TWWW_sms& dialog)
                                  {
                                      EXPECT_EQ(1, dialog.GetRecipientCount());
                                      // The list for the engine holds the phone of the record in
                                      // the window, though three people were written to a moment
                                      // ago.
                                      EXPECT_TRUE(
                                          dialog.BuildRecipientList().Contains("TELEFON=\"600100501\""));
                                      return wxID_CANCEL;
                                  }));
                return wxID_CANCEL;
            }));
    // The record window was left by cancelling, yet the row shows the new day: the date had been
    // saved by its own dialog, and the list took it over.
    EXPECT_TRUE(IsSameDateText(list->GetItemText(anna, nextColumn), later.FormatISODate()));
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}

// The days of the list and of the record window in the operator's format,
// whichever she chose; the filter by the next contact takes the day as shown.
TEST_F(WebHandlingTest, DaysAreShownAndFilteredInTheOperatorsFormat)
{
    // Takes the session's date format and booking day as they stand before the loop changes the
    // format. As a local object it lives until the test ends, also when an ASSERT leaves early.
    const SessionDatesScope kept(SessionDateFormat, BookingDate);
    TEngineQuery q;
    ASSERT_NO_FATAL_FAILURE(FetchDecember(q));
    TempConfigStore config;
    config.Open();
    for (const bool dayFirst : {true, false})
    {
        SCOPED_TRACE(dayFirst ? "dd-mm-yyyy" : "yyyy-mm-dd");
        // The format is chosen before the main window is made, and each round makes its own, so no
        // text formatted in the first round is left for the second.
        ASSERT_TRUE(ChooseDateFormat(dayFirst));
        TMain* main = OpenMainWindow();
        auto* window = OpenWebWindow(*main);
        ASSERT_NE(nullptr, window);
        wxXmlVirtListCtrl* list = window->GetList();
        long anna = -1;
        for (long i = 0; i < list->GetItemCount(); ++i)
            if (list->GetModel().GetFieldOfRow(i, "IMIE") == "Anna")
                anna = i;
        ASSERT_GE(anna, 0);
        // The expected text follows the format chosen: "01-12-2026 10:15" in the first round and
        // "2026-12-01 10:15" in the second. The time is the same in both.
        const wxString fetched = FormatDate(wxDateTime(1, wxDateTime::Dec, 2026)) + " 10:15";
        EXPECT_EQ(fetched, list->GetItemText(anna, list->FindColumn("DATA")));
        // The record was entered during this test, so its day is known but its time is not, and
        // just the beginning is compared.
        const wxString entered = list->GetItemText(anna, list->FindColumn("DATA_WPISU"));
        EXPECT_TRUE(entered.StartsWith(FormatDate(wxDateTime::Today()))) << entered;
        // Both shown whole, the time after the day not cut off.
        for (const auto& [field, shown] : {std::pair<const char*, wxString>{"DATA", fetched},
                                           std::pair<const char*, wxString>{"DATA_WPISU", entered}})
            EXPECT_GE(list->GetColumnWidth(list->FindColumn(field)), list->GetTextExtent(shown).x + 12)
                << shown;

        // Another day each round: the same day again is refused as unchanged.
        const wxDateTime next = wxDateTime::Today() + wxDateSpan::Days(dayFirst ? 3 : 4);
        const auto pick = [window](int item)
        {
            wxCommandEvent menu(wxEVT_MENU, item);
            window->ProcessWindowEvent(menu);
        };
        list->SelectRow(anna);
        wxTEST_DIALOG(pick(TWWW_Obsluga::ReviewId),
                      ExpectAnswered<TWWW_Zapis>(
                          [&](TWWW_Zapis& record)
                          {
                              // The same field that the list shows under DATA; the record window
                              // has to give the same text for it.
                              wxTextCtrl* day = record.GetField("DATA");
                              EXPECT_EQ(fetched, day->GetValue());
                              // The time after the day is not cut off.
                              EXPECT_GE(day->GetSize().x,
                                        day->GetSizeFromTextSize(day->GetTextExtent(fetched).x).x);
                              return wxID_CANCEL;
                          }));
        wxTEST_DIALOG(pick(TWWW_Obsluga::NextContactId), ExpectAnswered<TWWW_DataNastKontakt>(
                                                             [&](TWWW_DataNastKontakt& dialog)
                                                             {
                                                                 dialog.GetPicker()->SetValue(next);
                                                                 wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                                                                 ok.SetEventObject(&dialog);
                                                                 dialog.ProcessWindowEvent(ok);
                                                                 return dialog.GetReturnCode();
                                                             }));
        // Read again from the engine, the day typed as the list shows it.
        Press(window, TWWW_Obsluga::RefreshButtonId);
        window->GetFilterField()->SetStringSelection(L"Data następnego kontaktu");
        // Three days ahead in the first round and four in the second, typed in the format of that
        // round. A filter comparing with the stored ISO text would find nothing in the round with
        // the day first.
        window->GetFilterText()->ChangeValue(FormatDate(next));
        Press(window, TWWW_Obsluga::FilterButtonId);
        EXPECT_EQ(1, list->GetItemCount());
        window->Destroy();
        wxTheApp->ProcessIdle();
        test::CloseTestMainWindow(main);
    }
}

// "Uczeń/Obsługa kontaktów ze strony WWW": the enquiries of the days listed;
// with no row chosen the e-mail and SMS go to the current row; the
// enquiries' own notification options and the operators told per city.
TEST_F(WebHandlingTest, ContactsWindowCurrentRowAndNotifications)
{
    // Enquiries have a download command of their own, so the fixture's FetchDecember, which asks
    // for enrolments, is not used here.
    TEngineQuery q;
    ASSERT_TRUE(q.ExecuteWrite(
        "<KONTAKT TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>", false));
    // Kraków the one active main branch, as its window saves the list; an
    // operator to be told, as the operator window adds one.
    ASSERT_TRUE(q.ExecuteWrite(FormatCommand("<KTG_LISTA TYP_AKCJI=\"ZAPIS\"><KTG_LISTA_NOWA TYP=\"6\" "
                                             "ID_ELEMENT=\"0\"/><KATEGORIA ID=\"%ld\"/></KTG_LISTA>",
                                             cities[0]),
                               false));
    // Kept to recognise her in the table of notified operators at the end.
    long ewa = 0;
    ASSERT_TRUE(q.SetId(FormatCommand("<OPERATOR_NOWY USER_NAME=\"ewa\" HASLO=\"%s\" IMIE=\"Ewa\" "
                                      "NAZWISKO=\"Zielińska\" TYP=\"0\" STATUS=\"1\"/>",
                                      EngineMd5Digest("haslo")),
                        ewa, false));
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    PickMenuCommand(*main, CmdPupilWebContacts);
    // The same class as the enrolments window under another id, 32004 instead of 32001, so the two
    // kinds are found separately.
    auto* window = wxDynamicCast(wxWindow::FindWindowById(32004), TWWW_Obsluga);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(L"Obsługa kontaktów ze strony WWW", window->GetTitle());
    window->GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
    window->GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
    Press(window, TWWW_Obsluga::RefreshButtonId);
    wxXmlVirtListCtrl* list = window->GetList();
    ASSERT_EQ(1, list->GetItemCount());
    // An enquiry has the whole name in one field, where an enrolment has the surname and the first
    // name apart.
    EXPECT_EQ(L"Wiśniewski Piotr", list->GetModel().GetFieldOfRow(0, "NAZWISKO_IMIE"));
    // The header in Polish words, the enquiry's column with its diacritics.
    const std::vector<wxString> headers = ShownListHeaders(list);
    EXPECT_TRUE(std::find(headers.begin(), headers.end(), wxString(L"Treść")) != headers.end());
    // The form without diacritics must not be there either, so a second column under the raw name
    // would be noticed.
    EXPECT_TRUE(std::find(headers.begin(), headers.end(), wxString(L"Tresc")) == headers.end());
    // The enquiry and its course by name, in the list and in the record window.
    const auto shownInRow = [list](const wxString& text)
    {
        // Looks through all columns of the first row for an exact match, so the checks don't
        // depend on where a column stands.
        for (int c = 0; c < list->GetColumnCount(); ++c)
        {
            if (list->GetItemText(0, c) == text)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(shownInRow(L"Proszę o kontakt"));
    EXPECT_TRUE(shownInRow(L"Technik informatyk"));
    // "TI" is the course's short code, and the list has to show the full name in its place.
    EXPECT_FALSE(shownInRow(L"TI"));
    list->SelectRow(0);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    wxTEST_DIALOG(list->ProcessWindowEvent(activated),
                  ExpectAnswered<TWWW_Zapis>(
                      [](TWWW_Zapis& record)
                      {
                          EXPECT_EQ(L"Kontakt z serwisu WWW", record.GetTitle());
                          wxXmlTextCtrl* course = record.GetField("KIERUNEK_NAZWA");
                          // The pointer is tested first, so a missing field fails the check
                          // instead of crashing the run.
                          EXPECT_TRUE(course && course->GetValue() == L"Technik informatyk");
                          // A null pointer means that the record window has no such field: the
                          // course is there by name and not by its code as well.
                          EXPECT_EQ(nullptr, record.GetField("KIERUNEK"));
                          wxXmlTextCtrl* enquiry = record.GetField("TRESC");
                          EXPECT_TRUE(enquiry && enquiry->GetValue() == L"Proszę o kontakt");
                          return wxID_CANCEL;
                      }));
    // Filtered by the course's name as the list shows it.
    window->GetFilterField()->SetStringSelection(L"Kierunek");
    // The beginning of "Technik informatyk" is enough, as with the surname in the enrolments
    // window.
    window->GetFilterText()->ChangeValue(L"Technik");
    Press(window, TWWW_Obsluga::FilterButtonId);
    EXPECT_EQ(1, list->GetItemCount());
    // Ends the filter, so that the steps below work on the unfiltered list.
    Press(window, TWWW_Obsluga::FilterButtonId);
    for (int item : {TWWW_Obsluga::RecipientsId, TWWW_Obsluga::OptionsId})
        EXPECT_TRUE(window->GetMenuBar()->IsEnabled(item)) << item;
    const auto pick = [window](int item)
    {
        wxCommandEvent menu(wxEVT_MENU, item);
        window->ProcessWindowEvent(menu);
    };
    // A tool's click sent as a menu event: wxWidgets uses one event type for both, so this reaches
    // the handler of the dialog's tool with that id.
    const auto tool = [](wxDialog& dialog, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(event);
    };

    // No row chosen after a click took the choice away: the current row.
    list->SelectRow(0);
    // Takes the mark off the one row while it stays current. The list then has no chosen row but
    // still has one to act on.
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(0, list->GetSelectedItemCount());
    const auto savedMail = SchoolMailHook().Get();
    // The starting "x" makes the check for no blind copies mean something: the text becomes empty
    // only if the hook was really called.
    wxString to, blind = "x";
    SchoolMailHook().Set([&](wxWindow*, const wxString& recipients, const wxString& copies)
                         { to = recipients, blind = copies; });
    pick(TWWW_Obsluga::MailId);
    // Put back right after its one use and before the checks, so no later step can call a lambda
    // that refers to these strings.
    SchoolMailHook().Set(savedMail);
    EXPECT_EQ(L"piotr@example.org", to);
    EXPECT_EQ(wxString(), blind);
    wxTEST_DIALOG(pick(TWWW_Obsluga::SmsId),
                  ExpectAnswered<TWWW_sms>(
                      [](TWWW_sms& dialog)
                      {
                          EXPECT_EQ(1, dialog.GetRecipientCount());
                          // Enquiries are named in their own element, KONTAKT with an id, so the
                          // engine looks for the number among them and not among the enrolments.
                          EXPECT_TRUE(dialog.BuildRecipientList().Contains("<KONTAKT ID="))
                              << dialog.BuildRecipientList();
                          EXPECT_TRUE(dialog.BuildRecipientList().Contains("TELEFON=\"600100801\""));
                          // No gateway: the reason is shown whole, not cut off.
                          TCellListView* shown = dialog.GetRecipients();
                          const wxString why = shown->GetItemText(0, 1);
                          EXPECT_TRUE(why.Contains(L"interfejsu SMS")) << why;
                          // The column has to be wider than its text by at least 12 pixels, and
                          // the control at least as wide as its two columns together, so the
                          // reason can be read without dragging or scrolling.
                          EXPECT_GE(shown->GetColumnWidth(1), shown->GetTextExtent(why).x + 12) << why;
                          EXPECT_GE(shown->GetSize().x, shown->GetColumnWidth(0) + shown->GetColumnWidth(1));
                          return wxID_CANCEL;
                      }));

    // The enquiries' options: their own group, both saved together.
    wxTEST_DIALOG(pick(TWWW_Obsluga::OptionsId),
                  ExpectAnswered<TWWW_Opcje>(
                      [&](TWWW_Opcje& options)
                      {
                          EXPECT_EQ(L"Opcje powiadomień dla kontaktów z serwisu WWW", options.GetTitle());
                          // Nothing has been saved for enquiries yet, so the box is off and the
                          // minutes are empty.
                          EXPECT_FALSE(options.GetActiveBox()->GetValue());
                          EXPECT_TRUE(options.GetMinutesField()->GetValue().empty());
                          options.GetActiveBox()->SetValue(true);
                          wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                          ok.SetEventObject(&options);
                          // Notifications switched on need a time between them. The refusal leaves
                          // the dialog open, and the same OK goes through once 30 is entered.
                          wxTEST_DIALOG(options.ProcessWindowEvent(ok), BoxStartingWith(L"Podaj czas"));
                          options.GetMinutesField()->SetValue("30");
                          options.ProcessWindowEvent(ok);
                          return options.GetReturnCode();
                      }));
    EXPECT_EQ("1|30", Scalar("SELECT a.WARTOSC_INT || '|' || b.WARTOSC_INT FROM PARAMETR a, PARAMETR b WHERE "
                             "a.GRUPA = 'KONTAKT_OPC' AND a.NAZWA = 'PowiadamianieAktywne' AND b.GRUPA = "
                             "'KONTAKT_OPC' AND b.NAZWA = 'CzasMiedzyPowiadomieniami'"));
    // The enrolments' group has no rows, so the shared dialog saved to the enquiries' group and to
    // no other.
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM PARAMETR WHERE GRUPA = 'WWW_OPCJE'"));

    // The operators told about Kraków's enquiries: one added, not twice;
    // removed only after "Tak".
    const auto chooseEwa = [](TFXmlWybor& picker)
    {
        // Finds the operator by user name and answers with OK, which leaves the window that opened
        // the picker to read the chosen row. If she were missing, no row would be chosen here and
        // the count after the adding would fail.
        for (long i = 0; i < picker.GetList()->GetItemCount(); ++i)
        {
            if (picker.GetList()->GetModel().GetFieldOfRow(i, "USER_NAME") == "ewa")
                picker.GetList()->SelectRow(i);
        }
        return wxID_OK;
    };
    wxTEST_DIALOG(
        pick(TWWW_Obsluga::RecipientsId),
        ExpectAnswered<TWWW_PowiadomieniaKonf>(
            [&](TWWW_PowiadomieniaKonf& branches)
            {
                // One branch, because Kraków alone was saved as active at the start of the test;
                // Warszawa exists but is not offered.
                EXPECT_EQ(1, branches.GetList()->GetItemCount());
                branches.GetList()->SelectRow(0);
                EXPECT_EQ(L"Kraków", branches.GetList()->GetSelectedText("NAZWA"));
                wxTEST_DIALOG(
                    tool(branches, ListToolPreview),
                    ExpectAnswered<TWWW_PowiadomieniaKonf_Miasto>(
                        [&](TWWW_PowiadomieniaKonf_Miasto& operators)
                        {
                            EXPECT_EQ(0, operators.GetList()->GetItemCount());
                            wxTEST_DIALOG(tool(operators, ListToolAdd),
                                          ExpectAnswered<TFXmlWybor>(chooseEwa));
                            EXPECT_EQ(1, operators.GetList()->GetItemCount());
                            EXPECT_EQ(L"Zielińska",
                                      operators.GetList()->GetModel().GetFieldOfRow(0, "NAZWISKO"));
                            // The second adding goes through the picker as before, and the refusal
                            // comes after its OK. The list has to keep one row, as the question
                            // about deleting it follows.
                            wxTEST_DIALOG(tool(operators, ListToolAdd), ExpectAnswered<TFXmlWybor>(chooseEwa),
                                          BoxStartingWith(L"Wybrany operator jest już na liście"));
                            operators.GetList()->SelectRow(0);
                            // Answered with "Nie", so the row must stay both in the list and in
                            // the database, which the next two checks show.
                            wxTEST_DIALOG(tool(operators, ListToolDelete),
                                          BoxStartingWith(L"Czy usunąć", wxID_NO));
                            EXPECT_EQ(1, operators.GetList()->GetItemCount());
                            // The row joins the operator, the type 6 and the branch: Ewa's id,
                            // then 6, then the id of Kraków from the fixture.
                            EXPECT_EQ(std::to_string(ewa) + "|6|" + std::to_string(cities[0]),
                                      Scalar("SELECT ID_OPERATOR || '|' || TYP || '|' || ID_KATEGORIA FROM "
                                             "OPERATOR_KTG"));
                            wxTEST_DIALOG(tool(operators, ListToolDelete),
                                          BoxStartingWith(L"Czy usunąć", wxID_YES));
                            EXPECT_EQ(0, operators.GetList()->GetItemCount());
                            return wxID_CANCEL;
                        }));
                return wxID_CANCEL;
            }));
    // Empty in the database as well, so the removal confirmed with "Tak" was saved and not just
    // taken from the list shown.
    EXPECT_EQ("0", Scalar("SELECT COUNT(*) FROM OPERATOR_KTG"));
    window->Destroy();
    wxTheApp->ProcessIdle();
    test::CloseTestMainWindow(main);
}
} // namespace
