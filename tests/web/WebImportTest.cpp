// "Uczeń/Import ze strony WWW" in the main window with the second engine
// library on the stand-in web site: a city's search keeps the typed
// surname's rows, "Wybierz" opens the adult-learner window filled from the
// enrolment's details, its save makes one learner linked to the enrolment
// and tells the site; the same enrolment is refused a second learner. The
// files a candidate sent are linked to the learner.
#include "BuildPaths.h"
#include "commands/TTree_menu.h"
#include "controls/TFImgDokumenty.h"
#include "controls/wxXmlBoolComboBox.h"
#include "controls/wxXmlVirtListCtrl.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/Dictionaries.h"
#include "core/EngineLibrary.h"
#include "core/LoadRecruitmentLists.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "core/TOptions.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"
#include "enrolment/LearnerRecordInstance.h"
#include "enrolment/TFUczenNowyCos.h"
#include "forms/TFOsoba.h"
#include "forms/TPEmail.h"
#include "forms/TPStudent.h"
#include "forms/TPUczen.h"
#include "leavers/TPFormyReklamyAnkieta.h"
#include "leavers/TPFormyReklamyWybor.h"
#include "lists/TPImgDokumenty.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/GtkWarnings.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealClicks.h"
#include "tests/support/RealDialogSteps.h"
#include "tests/support/RealDialogs.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TWWW_Lista.h"
#include "web/TWWW_Wyszukaj.h"
#include "web/WebRights.h"

#include "controls/SessionDatePicker.h"
#include "controls/wxMaskedTextCtrl.h"
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <sys/stat.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Masked fields take their text through SetValue. Plain text fields go through ChangeValue, which
// in wxWidgets sends no text event, so handlers bound to typing do not run for them.
void SetText(wxWindow* window, const wxString& value)
{
    // A missing field fails the test here, but ASSERT leaves only this helper: the caller goes on
    // with its next line.
    ASSERT_NE(nullptr, window);
    if (auto* masked = wxDynamicCast(window, wxMaskedTextCtrl))
        masked->SetValue(value);
    else
        wxDynamicCast(window, wxTextCtrl)->ChangeValue(value);
}

// A stand-in for the desktop's opener, alone on the path while it lives
// (an installed office suite is not found): notes the file it was given.
class StandInOpener
{
public:
    // Builds a folder holding one executable script named xdg-open and makes that folder the whole
    // PATH. A program started by name is then found there or not at all, and the script itself has
    // to call mv by its full path.
    StandInOpener()
    {
        folder = wxFileName::CreateTempFileName("szk-opener");
        // CreateTempFileName has already made an empty file of that name, so it is removed before
        // a folder can take its place.
        wxRemoveFile(folder);
        EXPECT_TRUE(wxFileName::Mkdir(folder));
        noted = folder.utf8_string() + "/opened.txt";
        const std::string opener = folder.utf8_string() + "/xdg-open";
        // The script writes its first argument, without a line end, to opened.txt.tmp and then
        // renames it to opened.txt. The rename keeps Handed from reading half a path: the note is
        // either absent or complete.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << noted << ".tmp'\n/bin/mv '" << noted
                              << ".tmp' '" << noted << "'\n";
        ::chmod(opener.c_str(), 0755);
        // The old PATH is copied into a string before setenv runs, because the pointer from getenv
        // may no longer be valid after the change.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", folder.utf8_string().c_str(), 1);
    }
    // Puts the former PATH back, then removes the folder with the script and the note. Handed has
    // to be called while the object is still alive.
    ~StandInOpener()
    {
        ::setenv("PATH", path.c_str(), 1);
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
    // The file handed over, waited for up to five seconds; empty when none came.
    std::string Handed() const
    {
        std::string handed;
        // 100 turns of 50 ms make the five seconds. The stream is opened anew on each turn, since
        // the script runs in a process of its own and the note may not exist yet; a failed open
        // leaves the text empty and the loop goes on. Window events are not handled during the
        // wait.
        for (int i = 0; i < 100 && handed.empty(); ++i)
        {
            std::ifstream in(noted);
            std::getline(in, handed);
            if (handed.empty())
                wxMilliSleep(50);
        }
        return handed;
    }

private:
    wxString folder;
    std::string noted, path;
};

class WebImportTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested here before anything relies on the engine being there.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        // Held by pointer rather than as a plain member, so that TearDown can end the scope before
        // the base class takes the engine down.
        dates = std::make_unique<SessionDatesScope>("yyyy-mm-dd", wxDateTime::Today().Format("%Y-%m-%d"));
        // As the program at its start: the library next to the executable.
        ASSERT_TRUE(LoadSecondEngineLibrary());
        // The site's address, certificate file and key are filled in before ConfigureSecondEngine
        // and before the command that opens the database is built. The site must already be
        // started at this point, hence the check above.
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        ConfigureSecondEngine();
        // The database opened as the workstation's entry names the site: the
        // engine tells it of an enrolment taken in.
        LocalSettings.dbFile = databasePath;
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        // The login carries the MD5 digest of the password, not its text. It follows the opening
        // of the database, and the writes below need the session it starts.
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
        // The city branch the operator chooses and a group of adult learners.
        // As the group tree and the recruitment periods' window add them.
        TEngineQuery add;
        // SetId puts the new row's number into the variable passed to it. The branch is added at
        // the top with WYZEJ 0, and its number then becomes the WYZEJ of "Semestr 1", so the group
        // lies under Kraków. The order of the two calls therefore matters.
        long city = 0;
        ASSERT_TRUE(add.SetId(
            L"<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"Kraków\" PRZESTRZEN=\"GRUPA\"/>", city, false));
        ASSERT_TRUE(add.SetId(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"%ld\" NAZWA=\"Semestr 1\" "
                                            "PRZESTRZEN=\"GRUPA\"/>",
                                            city),
                              semesterGroup, false));
        ASSERT_TRUE(add.ExecuteWrite("<OKRES TYP_AKCJI=\"ZAPIS\"><OKRES_NOWY DATA1=\"2026-02-01\" "
                                     "DATA2=\"2026-06-30\" OPIS=\"Wiosna\" BIEZACY=\"0\" TYP=\"4\"/></OKRES>",
                                     false));
        // Loaded after the branch, the group and the period are written, so that lists read from
        // the database can include them.
        ASSERT_TRUE(LoadDictionaries());
        ASSERT_TRUE(SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw>"
                                               "<NowyUczenUproszczone>1</NowyUczenUproszczone></OPCJE>"));
    }
    // Undoes the shared state in the reverse direction: options first, then the session dates,
    // then a learner's window that a failed test may have left open, and last the engine of the
    // base class.
    void TearDown() override
    {
        SystemOptions.LoadFromText("<OPCJE/>");
        dates.reset();
        if (wxWindow* open = wxWindow::FindWindowByName(NewLearnerWindowName))
            open->Destroy();
        // Destroy only queues a top-level window for deletion. The idle pass deletes it now, while
        // the engine it may still use is up.
        wxTheApp->ProcessIdle();
        RealEngineTest::TearDown();
    }

    // The search dialog answered: city, surname, the days of the canned
    // enrolments, "Wyszukaj".
    static int Search(TWWW_Wyszukaj& search, const wxString& surname)
    {
        // The city list has to contain the branch added in SetUp. Without this check a missing
        // entry would show only as a search that finds nothing.
        EXPECT_NE(wxNOT_FOUND, search.GetCityList()->FindString(L"Kraków"));
        search.GetCityList()->SetStringSelection(L"Kraków");
        search.GetSurnameField()->ChangeValue(surname);
        search.GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
        search.GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
        // The press is delivered straight to the dialog and handled before ProcessWindowEvent
        // returns, so the return code read next is the dialog's own verdict. Used inside
        // ExpectAnswered, that code becomes the result of the modal call, and so decides whether
        // the program goes on to the list of enrolments.
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        search.ProcessWindowEvent(press);
        return search.GetReturnCode();
    }

    // The learner's window completed as the operator does (group, kind,
    // admission, address, school-leaving year, consents) and saved with OK.
    // The site gave a telephone, so the consents are asked for; a
    // candidate's survey answer is saved as given, no survey is asked.
    void FillAndSave(TFUczenNowyCos& frame) const
    {
        // The street and town are overwritten here whatever the site supplied. A test that checks
        // the candidate's own address has to fill in the other fields itself.
        TPStudent* enrolment = frame.GetEnrolmentPanel();
        enrolment->SetGroup(semesterGroup);
        enrolment->typeList->SetStringSelection(TypeTextOfPersonKind(6));
        enrolment->admissionDate->SetValue(BookingDate);
        SetText(frame.GetPersonPanel()->FindField("A_ULICA"), "Polna 1");
        SetText(frame.GetPersonPanel()->FindField("A_MIEJSCOWOSC"), L"Kraków");
        wxDynamicCast(frame.FindField("ZAMIESZKANIE"), wxComboBox)->SetStringSelection("Miasto");
        SetText(frame.FindField("SZKOLA_NIZEJ_DATA"), "2010");
        // A consent that is absent or is not a combo box is passed over without a failure, unlike
        // the fields above, which must exist.
        for (const char* consent : {"WYS_TELEFON", "WYS_SMS", "WYS_EMAIL"})
        {
            if (auto* choice = wxDynamicCast(frame.GetPersonPanel()->FindField(consent), wxComboBox))
                choice->SetStringSelection("Tak");
        }
        frame.GetEmailPanel()->consent->SetValueText("1");
        // The save runs inside ProcessWindowEvent. Callers still read GetClientId from the frame
        // afterwards, and must do so before the next idle pass, after which the window is gone.
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&frame);
        frame.ProcessWindowEvent(ok);
    }

    StandInSite site;
    std::unique_ptr<SessionDatesScope> dates;
    long semesterGroup = 0; // "Semestr 1" of Kraków
};

// Opens the same menu command three times in one main window: a full import, a repeat of the same
// enrolment, and a surname nobody has. The later rounds depend on the row that the first one
// leaves in the database.
TEST_F(WebImportTest, AFoundEnrolmentBecomesOneLearnerAndTheSiteIsTold)
{
    // The learner's window lays out without a toolkit warning.
    test::GtkWarnings warnings;
    ASSERT_TRUE(warnings.Ready());
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();

    // Filled inside the list's answer and read after the dialogs have closed. It stays 0 if that
    // answer gives up early.
    long learner = 0;
    auto list = [&](TWWW_Lista& dialog) -> int
    {
        // Both Kowalskas of Kraków, namesakes kept; Nowak left out.
        wxXmlVirtListCtrl* rows = dialog.GetList();
        // The search below types " kowalska " in small letters with spaces around it and still
        // finds both rows, so the comparison trims the text and ignores case.
        EXPECT_EQ(2, rows->GetItemCount());
        rows->SelectRow(0);
        EXPECT_EQ(101, rows->GetSelectedId());
        // ImportSelected shows one box, then opens the learner's window without waiting for it.
        // That is why the call returns while the import is still counted as under way and the
        // window can be looked up by name.
        wxTEST_DIALOG(dialog.ImportSelected(),
                      BoxStartingWith(L"Kandydat zadeklarował wybór kierunku: Technik informatyk, 1"));
        EXPECT_EQ(1, dialog.GetImportsUnderWay());
        // A second import and closing wait for this one.
        wxTEST_DIALOG(dialog.ImportSelected(), BoxStartingWith(L"Rozpoczęto import innej osoby"));
        auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        EXPECT_NE(nullptr, frame);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing window is
        // recorded by EXPECT and the dialog is then left with Cancel.
        if (!frame)
            return wxID_CANCEL;
        EXPECT_TRUE(frame->IsWebImport());
        // The details filled the person.
        EXPECT_EQ("Kowalska",
                  wxDynamicCast(frame->GetPersonPanel()->FindField("NAZWISKO"), wxTextCtrl)->GetValue());
        FillAndSave(*frame);
        learner = frame->GetClientId();
        // Saving the learner brings the count from 1 back to 0. The list dialog sets its own
        // return code, which is passed on unchanged as the answer to the modal call.
        EXPECT_EQ(0, dialog.GetImportsUnderWay());
        return dialog.GetReturnCode();
    };
    // The answers are used in the order written: the search dialog first, then the list. A dialog
    // that is missing, extra or out of order fails the test.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, " kowalska "); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(list)));
    // Lets the saved learner's window be deleted, which the lookup by name below relies on.
    wxTheApp->ProcessIdle();
    for (const std::string& warning : warnings.seen)
        ADD_FAILURE() << warning;
    ASSERT_GT(learner, 0);
    EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));
    // The import row ties the enrolment to the new learner. For learner 57 the text would read
    // "57|Kowalska|Technik informatyk".
    EXPECT_EQ(std::to_string(learner) + "|Kowalska|Technik informatyk",
              Scalar("SELECT ID_KLIENT || '|' || NAZWISKO || '|' || KIERUNEK FROM SZK_WWW_ZAPIS_IMPORT "
                     "WHERE ID_ZAPIS = 101 AND SRW_ADRES = 2"));
    EXPECT_EQ("Kowalska", Scalar(("SELECT o.NAZWISKO FROM OSOBA o JOIN KLIENT k ON k.ID_DANE = o.ID_OSOBA "
                                  "WHERE k.ID_KLIENT = " +
                                  std::to_string(learner))
                                     .c_str()));
    // The site names no status: the learner taken in is active.
    EXPECT_EQ("1",
              Scalar(("SELECT STATUS FROM KLIENT WHERE ID_KLIENT = " + std::to_string(learner)).c_str()));
    const std::string told = "\"path\": \"/api/status_zmien\", \"body\": {\"id\": 101, \"status\": 2, "
                             "\"id_klient\": " +
                             std::to_string(learner) + "}";
    EXPECT_NE(site.Requests().find(told), std::string::npos) << site.Requests();

    // The same enrolment again: refused before any window opens.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, "Kowalska"); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(
                      [](TWWW_Lista& dialog) -> int
                      {
                          dialog.GetList()->SelectRow(0);
                          wxTEST_DIALOG(dialog.ImportSelected(),
                                        BoxStartingWith(L"Ten zapis ze strony WWW został już przyjęty"));
                          // The refusal must not leave an import counted as under way, since the
                          // first round showed that a pending one blocks the next.
                          EXPECT_EQ(0, dialog.GetImportsUnderWay());
                          EXPECT_EQ(nullptr, wxWindow::FindWindowByName(NewLearnerWindowName));
                          return wxID_CANCEL;
                      })));
    EXPECT_EQ("1", Scalar("SELECT COUNT(*) FROM SZK_WWW_ZAPIS_IMPORT"));

    // A surname without an enrolment keeps the search open.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search)
                      {
                          // "Kowal" is the beginning of Kowalska yet finds nothing: the whole
                          // surname has to match. No list is among the expected dialogs, so
                          // opening one would fail the test.
                          wxTEST_DIALOG(Search(search, "Kowal"),
                                        BoxStartingWith(L"Brak zapisów zgodnych z podanymi warunkami"));
                          return wxID_CANCEL;
                      })));
    test::CloseTestMainWindow(main);
    config.Close();
}

TEST_F(WebImportTest, AllCitiesGoToOneSpreadsheetUnderRightsControl)
{
    StandInOpener opener;
    // A copy of the settings as SetUp left them, with the site's address and key, put back once
    // the export has been checked.
    const TLocalSettings settings = LocalSettings;
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 1;

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    // Without rights control the entry is not offered.
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search)
                      {
                          EXPECT_EQ(wxNOT_FOUND,
                                    search.GetCityList()->FindString(TWWW_Wyszukaj::AllCitiesEntry()));
                          return wxID_CANCEL;
                      })));
    // An operator holding the right of the download, under rights control.
    const TRights rights = SessionRights;
    // The right is added to the live session and RightsControl switched on as well. The earlier
    // round has neither, and the all-cities entry is missing from its list.
    SessionRights.granted.push_back(RightWebAllCitiesExport);
    RightsControl = true;
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search)
                      {
                          wxComboBox* cities = search.GetCityList();
                          // The entry is expected at the very end of the list, so its index is the
                          // count less one: in a list of two it is 1.
                          EXPECT_EQ(TWWW_Wyszukaj::AllCitiesEntry(),
                                    cities->GetString(cities->GetCount() - 1));
                          cities->SetSelection(cities->GetCount() - 1);
                          search.GetStartPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
                          search.GetEndPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
                          // One event object serves for both presses. The first meets an empty
                          // surname and brings up the box; the second goes through.
                          wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
                          // A surname is asked for first.
                          wxTEST_DIALOG(search.ProcessWindowEvent(press), BoxStartingWith(L"Podaj nazwisko"));
                          // The surname must be filled in but does not filter this export: "x"
                          // fits no candidate, and Kowalska and Nowak are still looked for in the
                          // file.
                          search.GetSurnameField()->ChangeValue("x");
                          // Cleared so that the code returned below comes from the second press
                          // and not from anything set before it.
                          search.SetReturnCode(0);
                          search.ProcessWindowEvent(press);
                          return search.GetReturnCode();
                      })));
    // Both globals are put back before the first ASSERT, because a failed ASSERT leaves the test
    // at once and later tests would inherit them.
    RightsControl = false;
    SessionRights = rights;
    const std::string handed = opener.Handed();
    ASSERT_FALSE(handed.empty()) << "the spreadsheet was not opened";
    // The file is read as raw bytes and searched for words, which works only while the export is
    // written as uncompressed text.
    std::ifstream file(handed);
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Every enrolment of the city with its details, whatever the surname.
    for (const char* seen : {"Kowalska", "Nowak", "anna@example.org", "600100103", "BHP"})
        EXPECT_NE(page.find(seen), std::string::npos) << seen << page;
    EXPECT_EQ(page.find("Wiśniewski"), std::string::npos) << "no city branch of Warszawa";
    LocalSettings = settings;
    test::CloseTestMainWindow(main);
    config.Close();
}

// The found enrolments' list taken to a spreadsheet: a progress window runs
// over the list's dialog and disables it; once it has gone the list still
// holds the input: the main window refuses a real click, the list's filter
// field takes one, and after "Zamknij" the main window takes clicks again.
TEST_F(WebImportTest, TheListHoldsInputAfterItsSpreadsheetProgress)
{
    StandInOpener opener;
    const TLocalSettings settings = LocalSettings;
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 1;
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    // The main window is made large so that its status bar is not covered by the list dialog. A
    // later step checks that this holds for the point being clicked.
    main->SetSize(0, 0, 1200, 980);
    main->Show();
    PumpEvents();
    ClickCount status(main->GetStatusBar());
    ClickAt(main->GetStatusBar());
    // The first click proves that real clicks reach the status bar at all. It also sets the
    // baseline of 1 against which the refused click is judged.
    ASSERT_TRUE(PumpUntil([&] { return status.clicks == 1; }));

    // From here the modal dialogs really open and run their own event loops, so they are driven by
    // steps and not by prepared answers.
    ScopedRealDialogs real;
    using Steps = RealDialogSteps;
    std::unique_ptr<ClickCount> field;
    TWWW_Lista* list = nullptr;
    // Each step pairs a condition with an action that runs once the condition holds. All three run
    // while PickMenuCommand is still inside the dialogs.
    Steps user({
        {[]
         { return Steps::TopModal<TWWW_Wyszukaj>() && Steps::TopModal<TWWW_Wyszukaj>()->IsShownOnScreen(); },
         [] { Search(*Steps::TopModal<TWWW_Wyszukaj>(), "Kowalska"); }},
        {[&]
         {
             // The pointer is renewed each time the condition is asked, and the later steps use
             // it, so they depend on this one having succeeded.
             list = Steps::TopModal<TWWW_Lista>();
             return list && list->IsShownOnScreen() && list->GetExportButton()->IsShown();
         },
         [&]
         {
             wxCommandEvent press(wxEVT_BUTTON, list->GetExportButton()->GetId());
             press.SetEventObject(list->GetExportButton());
             list->GetExportButton()->ProcessWindowEvent(press);
             EXPECT_FALSE(opener.Handed().empty()) << "the spreadsheet was not opened";
             // GTK keeps the modal grab per window group. The progress window held it during the
             // export; the list must be its holder again, or the main window would accept input
             // behind an open dialog.
             GtkWindowGroup* group = gtk_window_get_group(GTK_WINDOW(main->GetHandle()));
             EXPECT_EQ(gtk_window_group_get_current_grab(group), list->GetHandle());
             // If the list covered the clicked point, the click would land on the list and the
             // unchanged count would prove nothing.
             EXPECT_FALSE(
                 list->GetScreenRect().Contains(main->GetStatusBar()->GetScreenPosition() + wxPoint(6, 6)));
             field = std::make_unique<ClickCount>(list->GetFilterValue());
             // The click that should be refused is sent first, the one that should be taken
             // second. Once the filter field has counted its click, the earlier one has had its
             // chance to arrive, so the next step can judge the status bar without a delay.
             ClickAt(main->GetStatusBar());
             ClickAt(list->GetFilterValue());
         }},
        {[&] { return field && field->clicks == 1; },
         [&]
         {
             EXPECT_EQ(status.clicks, 1);
             wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
             list->ProcessWindowEvent(close);
         }},
    });
    PickMenuCommand(*main, CmdPupilWebImport);
    // All three steps must have run. Fewer would mean a condition never held and the checks inside
    // later steps were skipped.
    EXPECT_EQ(user.Done(), 3u);
    field.reset();
    ClickAt(main->GetStatusBar());
    // The count goes from 1 to 2: the first click and this one. The click made under the open list
    // is not delivered late.
    EXPECT_TRUE(PumpUntil([&] { return status.clicks == 2; }));
    LocalSettings = settings;
    test::CloseTestMainWindow(main);
    config.Close();
}

// The candidate's address and PESEL given on the site reach the learner; the
// PESEL's birth date is asked about once even when the operator leaves the
// PESEL field for OK, and its sex fills the blank sex the import loaded.
TEST_F(WebImportTest, TheCandidatesAddressAndPeselReachTheLearnerWithOneQuestion)
{
    // The record is written before the search, so the site serves it as the enrolment's details.
    // The PESEL 90010112318 begins with 900101, which gives 1990-01-01, while the record says
    // 1991-01-01; this difference raises the question. Its tenth digit, 1, is odd, which marks a
    // man.
    std::ofstream(site.File("rekord.json"))
        << "{\"PESEL\": \"90010112318\", \"DATA_URODZENIA\": \"1991-01-01\", \"ULICA\": \"Długa 5\", "
           "\"KOD_POCZTOWY\": \"32-020\", \"MIEJSCOWOSC\": \"Wieliczka\"}";
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    long learner = 0;
    auto list = [&](TWWW_Lista& dialog) -> int
    {
        dialog.GetList()->SelectRow(0);
        wxTEST_DIALOG(dialog.ImportSelected(), BoxStartingWith(L"Kandydat zadeklarował"));
        auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        EXPECT_NE(nullptr, frame);
        if (!frame)
            return wxID_CANCEL;
        TFOsoba* person = frame->GetPersonPanel();
        const auto shown = [person](const char* name)
        { return wxDynamicCast(person->FindField(name), wxTextCtrl)->GetValue(); };
        EXPECT_EQ(L"Długa 5", shown("A_ULICA"));
        EXPECT_EQ("32-020", shown("A_KOD"));
        EXPECT_EQ("Wieliczka", shown("A_MIEJSCOWOSC"));
        TPStudent* enrolment = frame->GetEnrolmentPanel();
        // The steps of FillAndSave are repeated here without the address, because that helper
        // would replace the street and town being checked.
        enrolment->SetGroup(semesterGroup);
        enrolment->typeList->SetStringSelection(TypeTextOfPersonKind(6));
        enrolment->admissionDate->SetValue(BookingDate);
        wxDynamicCast(frame->FindField("ZAMIESZKANIE"), wxComboBox)->SetStringSelection("Miasto");
        SetText(frame->FindField("SZKOLA_NIZEJ_DATA"), "2010");
        for (const char* consent : {"WYS_TELEFON", "WYS_SMS", "WYS_EMAIL"})
        {
            if (auto* choice = wxDynamicCast(person->FindField(consent), wxComboBox))
                choice->SetStringSelection("Tak");
        }
        frame->GetEmailPanel()->consent->SetValueText("1");
        // The operator leaves the PESEL field by pressing OK.
        wxFocusEvent left(wxEVT_KILL_FOCUS, person->FindField("PESEL")->GetId());
        left.SetEventObject(person->FindField("PESEL"));
        person->FindField("PESEL")->ProcessWindowEvent(left);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(frame);
        // The single expected box covers both the OK press and the idle pass after it. A second
        // question, from the lost focus or from the save, would have no answer prepared and would
        // fail the test.
        wxTEST_DIALOG(
            {
                frame->ProcessWindowEvent(ok);
                wxTheApp->ProcessIdle();
            },
            BoxContaining(L"Czy zmienić datę urodzenia?", wxID_YES));
        learner = frame->GetClientId();
        return dialog.GetReturnCode();
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, "Nowak"); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(list)));
    wxTheApp->ProcessIdle();
    ASSERT_GT(learner, 0);
    // The PESEL's sex (a man's) in place of the blank one.
    EXPECT_EQ("Długa 5|32-020|Wieliczka|1990-01-01|" +
                  std::to_string(ChoiceIdAt(DictionaryChoices("PLEC"), 1)),
              Scalar(("SELECT o.A_ULICA || '|' || o.A_KOD || '|' || o.A_MIEJSCOWOSC || '|' || "
                      "substr(o.DATA_URODZENIA, 1, 10) || '|' || o.PLEC FROM OSOBA o JOIN KLIENT k "
                      "ON k.ID_DANE = o.ID_OSOBA WHERE k.ID_KLIENT = " +
                      std::to_string(learner))
                         .c_str()));
    test::CloseTestMainWindow(main);
    config.Close();
}

TEST_F(WebImportTest, TheCandidatesMarketingAnswersAreSavedWithTheLearnerWithoutAsking)
{
    // A failed ASSERT here leaves only the lambda; the test itself carries on and shows the
    // rejected command.
    const auto write = [](const wxString& command)
    {
        TEngineQuery q;
        ASSERT_TRUE(q.ExecuteWrite(command, false)) << command;
    };
    // The question is written first, because its number goes into WARTOSC_INT of each answer
    // below.
    write(L"<PARAMETR_NOWY GRUPA=\"FORMA_R_TYP\" NAZWA=\"el_listy\" WARTOSC_TEKST=\"Skąd\" OPIS=\"Skąd?\" "
          L"OPCJE=\"0\"/>");
    // The highest number is that of the row just added. The same reading further down gives
    // "Ulotka", as it is written after "Plakat".
    const std::string type = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_R_TYP'");
    for (const char* item : {"Plakat", "Ulotka"})
        write(
            wxString::Format("<PARAMETR_NOWY GRUPA=\"FORMA_REKLAM\" NAZWA=\"EL_LISTY\" WARTOSC_TEKST=\"%s\" "
                             "WARTOSC_INT=\"%s\" OPCJE=\"0\"/>",
                             item, type));
    const std::string leaflet = Scalar("SELECT max(ID_PARAMETR) FROM PARAMETR WHERE GRUPA = 'FORMA_REKLAM'");
    std::ofstream(site.File("formy_reklamy.json"))
        << "[{\"ID_PARAMETR\": " << leaflet << ", \"NAZWA\": \"Ulotka\"}]";
    // The options text is given whole, with the two values from SetUp repeated beside the added
    // one. No survey dialog is among the expected ones below, so asking for the answer would fail
    // the test.
    ASSERT_TRUE(
        SystemOptions.LoadFromText("<OPCJE><BezpKontrolaPraw>0</BezpKontrolaPraw><NowyUczenUproszczone>1"
                                   "</NowyUczenUproszczone><RejestracjaFormyReklamy>1"
                                   "</RejestracjaFormyReklamy></OPCJE>"));

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    long learner = 0;
    auto list = [&](TWWW_Lista& dialog) -> int
    {
        dialog.GetList()->SelectRow(0);
        wxTEST_DIALOG(dialog.ImportSelected(), BoxStartingWith(L"Kandydat zadeklarował"));
        auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        EXPECT_NE(nullptr, frame);
        if (!frame)
            return wxID_CANCEL;
        FillAndSave(*frame);
        learner = frame->GetClientId();
        return dialog.GetReturnCode();
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, "Nowak"); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(list)));
    wxTheApp->ProcessIdle();
    ASSERT_GT(learner, 0);
    // Exactly the leaflet's number is expected in the learner's saved list, which ties the
    // candidate's answer on the site to the row in the database.
    EXPECT_EQ(leaflet, Scalar(("SELECT p.ID_PARAMETR FROM PARAM_LISTA l JOIN PARAM_LISTA_POZ p ON "
                               "p.ID_PARAM_LISTA = l.ID_PARAM_LISTA WHERE l.ID_KLIENT = " +
                               std::to_string(learner))
                                  .c_str()));
    test::CloseTestMainWindow(main);
    config.Close();
}
TEST_F(WebImportTest, TheCandidatesFilesAreLinkedToTheLearnerAndListedAfterwards)
{
    // Done before any window is built, so that the panel's class is known when a form asks for it.
    TPImgDokumenty::RegisterDocumentsPanel();
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();

    long learner = 0;
    auto list = [&](TWWW_Lista& dialog) -> int
    {
        wxXmlVirtListCtrl* rows = dialog.GetList();
        // Walks down the rows until the selected one is enrolment 103, the second Kowalska. If it
        // is not there the loop stops on the last row, and the check below reports the number
        // found instead.
        for (long i = 0; i < rows->GetItemCount() && rows->GetSelectedId() != 103; ++i)
            rows->SelectRow(i);
        EXPECT_EQ(103, rows->GetSelectedId());
        wxTEST_DIALOG(dialog.ImportSelected(), BoxStartingWith(L"Kandydat zadeklarował"));
        auto* frame = wxDynamicCast(wxWindow::FindWindowByName(NewLearnerWindowName), TFUczenNowyCos);
        EXPECT_NE(nullptr, frame);
        if (!frame)
            return wxID_CANCEL;
        // The candidate's two files beside the learner's data.
        EXPECT_TRUE(frame->GetAttachedDocuments()->IsShown());
        // The files are shown before anything is saved; the links in the database can be made only
        // once the learner has a number.
        EXPECT_EQ(2, frame->GetAttachedDocuments()->GetList()->GetItemCount());
        FillAndSave(*frame);
        learner = frame->GetClientId();
        return dialog.GetReturnCode();
    };
    wxTEST_DIALOG(PickMenuCommand(*main, CmdPupilWebImport),
                  ExpectAnswered<TWWW_Wyszukaj>(std::function<int(TWWW_Wyszukaj&)>(
                      [](TWWW_Wyszukaj& search) { return Search(search, "Kowalska"); })),
                  ExpectAnswered<TWWW_Lista>(std::function<int(TWWW_Lista&)>(list)));
    wxTheApp->ProcessIdle();
    ASSERT_GT(learner, 0);
    // The inner query sorts by ID_POLACZENIE so that group_concat joins the two addresses in the
    // order the links were written. Each link keeps the file's full address on the site in OPIS.
    EXPECT_EQ(site.Address() + "pliki/swiadectwo.png|" + site.Address() + "pliki/dyplom.pdf",
              Scalar(("SELECT group_concat(OPIS, '|') FROM (SELECT OPIS FROM POLACZENIE WHERE TYP = 8 AND "
                      "ID_ELEMENT1 = " +
                      std::to_string(learner) + " ORDER BY ID_POLACZENIE)")
                         .c_str()));

    // The learner's "Przesłane dokumenty" lists them.
    ASSERT_TRUE(main->OpenLink(wxString::Format("DANE_STUDENTA?ID_KLIENT=%ld", learner)));
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreePupilSentDocuments)),
                  ExpectAnswered<TFImgDokumenty>(
                      [](TFImgDokumenty& dialog)
                      {
                          auto* panel = wxDynamicCast(dialog.GetPanel(), TPImgDokumenty);
                          EXPECT_NE(nullptr, panel);
                          if (panel)
                          {
                              EXPECT_EQ(2, panel->GetList()->GetItemCount());
                          }
                          return wxID_CANCEL;
                      }));
    test::CloseTestMainWindow(main);
    config.Close();
}

TEST_F(WebImportTest, ACandidatesFileIsFetchedFromTheSiteForTheDesktop)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "docs", wxDefaultPosition, wxSize(800, 600));
    auto* panel = new TPImgDokumenty(frame);
    frame->Show();
    std::vector<wxString> launched;
    // FileLauncher gives access to a shared function, so the former one is kept for the end of the
    // test. The replacement refers to the local list and must not outlive it.
    const auto launcher = TPImgDokumenty::FileLauncher();
    TPImgDokumenty::FileLauncher() = [&launched](const wxString& path)
    {
        launched.push_back(path);
        return true;
    };
    TEngineQuery files;
    // A hand-written answer in the engine's table form: one row and two columns, the file's number
    // 7 and its address on the site.
    ASSERT_TRUE(files.LoadFromText(
        "<PAR ROWS=\"1\" COLS=\"2\"/><DESC><td type=\"1\">FILEID</td><td type=\"1\">FILEURL</td></DESC>"
        "<TABLE><tr><td>7</td><td>" +
        site.Address() + "pliki/swiadectwo.png</td></tr></TABLE>"));
    panel->SetFileList(files.GetAnswer(), "Nowak_Jan");
    panel->GetList()->SelectRow(0);
    panel->OpenExternally();
    // The launcher has been called by the time OpenExternally returns, so the path is checked
    // without waiting. It names a local file, which is then opened as such.
    ASSERT_EQ(1u, launched.size());
    std::ifstream in(launched[0].utf8_string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 8 + 256 = 264 bytes: the whole file arrived. Binary mode keeps the bytes as they are, and
    // the next line checks that the content is a PNG and not, say, an error page.
    EXPECT_EQ(8u + 256u, bytes.size());
    EXPECT_TRUE(bytes.starts_with("\x89PNG"));
    TPImgDokumenty::FileLauncher() = launcher;
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace
