// The main window against the real engine: the current page handed to the
// spreadsheet program from the "Plik" menu, and an accounting entry previewed
// from its link with its operation's voucher printed from the preview.
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineExecute.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/ProgramTempFolder.h"
#include "core/TEngineQuery.h"
#include "core/TSessionOperator.h"
#include "shell/TFPrint.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "shell/wxHtmlWindow1.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PersonThroughCommand.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>

using namespace szk;

namespace
{
// Reads the bytes as they are, with no newline translation. A file that cannot be opened gives an
// empty string, which the tests take as "nothing was handed over".
std::string OutsideFilesRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own main window on the engine the base class sets up, with a temporary
// folder, a configuration store and a copy of the local settings. TearDown puts the settings back
// but does not touch PATH, so a test that replaces PATH keeps the old value in the path field and
// restores it as its last step.
class MainWindowOutsideFilesTest : public test::RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // The base class may skip the test or fail fatally. Returning here leaves main null, and
        // that is how TearDown knows there is nothing of this class to undo.
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        // LocalSettings is a global that the tests overwrite, so it is copied before the window is
        // built and before any test body runs.
        settings = LocalSettings;
        // CreateTempFileName reserves a unique name by creating a file under it. That file has to
        // go before Mkdir can make a directory of the same name.
        folder = wxFileName::CreateTempFileName("szk-open");
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder);
        main = new TMain(nullptr, wxID_ANY);
        main->Show();
    }
    void TearDown() override
    {
        if (main)
        {
            // The window is closed first, while the settings, the store and the folder it may
            // still use are in place. The settings go back next, then the store is closed and the
            // folder is deleted with whatever scripts and notes the test left in it.
            test::CloseTestMainWindow(main);
            LocalSettings = settings;
            config.Close();
            wxDir::Remove(folder, wxPATH_RMDIR_RECURSIVE);
        }
        RealEngineTest::TearDown();
    }

    // A stand-in for the desktop's opener that notes the file it was given.
    std::string InstallOpener()
    {
        // The script lives in the test's own folder, so making that folder the whole of PATH makes
        // this xdg-open the one that is found, and TearDown's recursive delete removes it.
        const std::string dir = folder.utf8_string();
        const std::string noted = dir + "/opened.txt";
        const std::string opener = dir + "/xdg-open";
        // The script writes its first argument to a .tmp file and then renames it. WaitFor looks
        // only at whether the final file exists, so a direct write could be read half done. The mv
        // is called by its full path because PATH will no longer contain /bin.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << noted << ".tmp'\n/bin/mv '" << noted
                              << ".tmp' '" << noted << "'\n";
        ::chmod(opener.c_str(), 0755);
        // The old value is copied into a string before setenv, since the pointer from getenv may
        // not survive the change. An unset PATH is kept as an empty string.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        // Only the stand-in is on the path: an installed office suite is not found.
        ::setenv("PATH", dir.c_str(), 1);
        return noted;
    }
    // The opener runs as a separate process, so its note can appear after the menu event has
    // returned. The wait is at most 100 rounds of 50 ms, about 5 seconds; after that the read of
    // the absent file returns an empty string.
    static std::string WaitFor(const std::string& file)
    {
        for (int i = 0; i < 100 && !wxFileExists(wxString::FromUTF8(file)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return OutsideFilesRead(file);
    }

    wxString folder;
    test::TempConfigStore config;
    TLocalSettings settings;
    TMain* main = nullptr;
    std::string path;
};
} // namespace

TEST_F(MainWindowOutsideFilesTest, OpenInEditorAndSpreadsheetFromTheFileMenu)
{
    const std::string noted = InstallOpener();
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 1;
    LocalSettings.editor = 2;
    LocalSettings.writerAutodetect = 1;
    // The three cells cover a link, a text that starts like a formula and an eleven-digit number
    // with a leading zero. None of them contains an @, which the count below relies on.
    main->GetStartPage()->SetHtml(wxString::FromUTF8("<html><body><table><tr><td>Zażółć <a "
                                                     "href=\"DANE_STUDENTA?ID=1\">Nowak</a></td>"
                                                     "<td>=HYPERLINK(&quot;http://evil.example/&quot;;&quot;"
                                                     "Nowak</td><td>05320612348</td></tr>"
                                                     "</table></body></html>"));
    // Both commands hand over the same page and report through the same note, so the note is
    // deleted before each one; otherwise the second round would read the first round's file name.
    for (const int command : {CmdOpenInEditor, CmdOpenInSpreadsheet})
    {
        ::unlink(noted.c_str());
        wxCommandEvent open(wxEVT_MENU, command);
        main->ProcessWindowEvent(open);
        const std::string handed = WaitFor(noted);
        // A non-fatal failure with continue lets the other command still be tried and lets the
        // test reach the line that restores PATH.
        if (handed.empty())
        {
            ADD_FAILURE() << command << ": the program was not started";
            continue;
        }
        EXPECT_NE(handed.find("vex_"), std::string::npos) << handed;
        EXPECT_TRUE(handed.ends_with(".html")) << handed;
        EXPECT_TRUE(wxString::FromUTF8(handed).StartsWith(ProgramTempFolder() + "/"))
            << "the program's own folder";
        const std::string page = OutsideFilesRead(handed);
        EXPECT_NE(page.find("Nowak"), std::string::npos) << page;
        EXPECT_EQ(page.find("<a "), std::string::npos) << "links are left out";
        // The spreadsheet is told that the formula and the PESEL are texts;
        // the editor gets the page as it is.
        const size_t marks = std::count_if(page.begin(), page.end(), [](char c) { return c == '@'; });
        // Each cell marked as text carries two @ signs, one in sdnum and one in mso-number-format.
        // The formula cell and the number cell are marked, so 2 x 2 = 4 for the spreadsheet and 0
        // for the editor.
        EXPECT_EQ(marks, command == CmdOpenInSpreadsheet ? 4u : 0u) << page;
        EXPECT_EQ(command, LastMenuCommandId);
    }
    ::setenv("PATH", path.c_str(), 1);
}

// A page saved as HTML is opened in a spreadsheet as often as in a browser:
// its PESEL keeps the leading zero and its formula stays a text, while the
// text file keeps what the page shows.
TEST_F(MainWindowOutsideFilesTest, PageSavedAsHtmlKeepsIdentifiersAsTexts)
{
    main->GetStartPage()->SetHtml(wxString::FromUTF8("<html><body><table><tr><td><a "
                                                     "href=\"DANE_STUDENTA?ID=1\">Nowak</a></td>"
                                                     "<td>=HYPERLINK(&quot;http://evil.example/&quot;)</td>"
                                                     "<td>08221501245</td></tr></table></body></html>"));
    const wxString html = folder + "/lista.html";
    wxCommandEvent save(wxEVT_MENU, CmdSave);
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(html));
    const std::string page = OutsideFilesRead(html.utf8_string());
    EXPECT_EQ(page.find("<a "), std::string::npos) << "links are left out";
    // This is the end of a marked cell's opening tag, up to and including the closing bracket.
    // Joined with the cell's content it proves that the mark sits on that very cell, not just
    // somewhere in the page.
    const std::string text = " sdnum=\"1045;1045;@\" style=\"mso-number-format:'\\@'\">";
    EXPECT_NE(page.find(text + "08221501245"), std::string::npos) << page;
    EXPECT_NE(page.find(text + "=HYPERLINK"), std::string::npos) << page;
    EXPECT_NE(page.find("<td>Nowak</td>"), std::string::npos) << "a plain text cell is left as it is";

    const wxString plain = folder + "/lista.txt";
    // The same save event is sent again, this time with the second file type chosen in the dialog,
    // so both formats come from one unchanged page.
    wxTEST_DIALOG(main->ProcessWindowEvent(save), test::SaveAs(plain, 1));
    const std::string saved = OutsideFilesRead(plain.utf8_string());
    EXPECT_NE(saved.find("08221501245"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("sdnum"), std::string::npos) << saved;
}

TEST_F(MainWindowOutsideFilesTest, MissingSpreadsheetProgramIsNamedInWords)
{
    // No desktop opener on the path: the operator reads what is missing.
    path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", folder.utf8_string().c_str(), 1);
    // The folder on PATH is still empty at this point, so the search for a program cannot succeed
    // whatever is installed on the machine.
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 1;
    main->GetStartPage()->SetHtml("<html><body><table><tr><td>Nowak</td></tr></table></body></html>");
    wxCommandEvent open(wxEVT_MENU, CmdOpenInSpreadsheet);
    wxTEST_DIALOG(main->ProcessWindowEvent(open),
                  test::BoxStartingWith(wxString::FromUTF8("Nie znaleziono programu do otwierania arkuszy "
                                                           "kalkulacyjnych.")));
    ::setenv("PATH", path.c_str(), 1);
}

// A desktop opener that fails at once is not passed over: "Otwórz w
// edytorze" says why nothing opened.
TEST_F(MainWindowOutsideFilesTest, FailingOpenerIsReported)
{
    const std::string dir = folder.utf8_string();
    // Here the opener exists and starts, but ends with status 4. That separates this case from a
    // missing opener and from status 3, which leads on to the office suite in the next test.
    std::ofstream(dir + "/xdg-open") << "#!/bin/sh\nexit 4\n";
    ::chmod((dir + "/xdg-open").c_str(), 0755);
    path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.c_str(), 1);
    LocalSettings.editor = 1;
    LocalSettings.wordAutodetect = 1;
    main->GetStartPage()->SetHtml("<html><body><table><tr><td>Nowak</td></tr></table></body></html>");
    wxCommandEvent open(wxEVT_MENU, CmdOpenInEditor);
    // The box has to appear while the menu event is being handled, as wxTEST_DIALOG checks its
    // expectations when the expression ends.
    wxTEST_DIALOG(main->ProcessWindowEvent(open),
                  test::BoxStartingWith(wxString::FromUTF8("Program nie otworzył pliku")));
    ::setenv("PATH", path.c_str(), 1);
}

// A desktop whose opener knows no program for the file (its status 3) still
// opens it in the installed office suite, in the suite's kind of window.
TEST_F(MainWindowOutsideFilesTest, OfficeSuiteOpensWhatTheDesktopCannot)
{
    const std::string dir = folder.utf8_string();
    const std::string noted = dir + "/opened.txt";
    std::ofstream(dir + "/xdg-open") << "#!/bin/sh\nexit 3\n";
    // printf repeats its format for each argument, so the note holds all of them in order, each
    // followed by a bar: "--calc|--infilter=HTML (StarCalc)|", then the page's path and a last
    // bar. The bars keep an argument with a space in it recognisable as one.
    std::ofstream(dir + "/soffice") << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << noted << ".tmp'\n/bin/mv '"
                                    << noted << ".tmp' '" << noted << "'\n";
    ::chmod((dir + "/xdg-open").c_str(), 0755);
    ::chmod((dir + "/soffice").c_str(), 0755);
    path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", dir.c_str(), 1);
    LocalSettings.spreadsheet = 1;
    LocalSettings.excelAutodetect = 1;
    LocalSettings.editor = 1;
    LocalSettings.wordAutodetect = 1;
    main->GetStartPage()->SetHtml("<html><body><table><tr><td>Nowak</td></tr></table></body></html>");
    // The expected text is only the beginning of the note, because the path after it differs from
    // run to run.
    const struct
    {
        int command;
        const char* arguments;
    } cases[] = {{CmdOpenInSpreadsheet, "--calc|--infilter=HTML (StarCalc)|"},
                 {CmdOpenInEditor, "--writer|--infilter=HTML (StarWriter)|"}};
    for (const auto& c : cases)
    {
        ::unlink(noted.c_str());
        wxCommandEvent open(wxEVT_MENU, c.command);
        main->ProcessWindowEvent(open);
        const std::string handed = WaitFor(noted);
        // If the suite is not started, WaitFor returns an empty string and both checks fail, so no
        // separate test for an empty note is needed.
        EXPECT_TRUE(handed.starts_with(c.arguments)) << c.command << ": " << handed;
        EXPECT_TRUE(handed.ends_with(".html|")) << handed;
    }
    ::setenv("PATH", path.c_str(), 1);
}

// Under rights control the engine's rule on the spreadsheet hand-off holds
// for an operator without its right, whatever the window offers him; the
// editor, which no rule names, still opens.
TEST_F(MainWindowOutsideFilesTest, SpreadsheetHandOffFollowsTheEnginesRuleOfItsKind)
{
    // The order matters: the operator, the rights control option, his rights list and the rule are
    // all written before the log-in as jan, because from then on the engine judges each command by
    // his rights.
    TEngineQuery query;
    ASSERT_TRUE(query.ExecuteWrite(FormatCommand("<OPERATOR_NOWY USER_NAME=\"jan\" HASLO=\"%s\" IMIE=\"Jan\" "
                                                 "NAZWISKO=\"Nowak\" TYP=\"0\" STATUS=\"1\"/>",
                                                 EngineMd5Digest("jan1")),
                                   false))
        << query.GetSentText();
    ASSERT_TRUE(query.ExecuteWrite(
        "<OPCJE TYP_AKCJI=\"ZAPIS\" ID_OPERATOR=\"1\"><SYSTEM_OPCJE BezpKontrolaPraw=\"1\"/></OPCJE>",
        false));
    // His rights list as the rights window saves it with nothing ticked.
    ASSERT_TRUE(query.Execute("<OPERATOR_DANE_UN USER_NAME=\"jan\"/>", false));
    // The operator's id is read from the previous answer while the arguments are being built,
    // before ExecuteWrite runs on the same query object.
    ASSERT_TRUE(query.ExecuteWrite(
        FormatCommand("<PRAWA TYP_AKCJI=\"ZAPIS\"><PRAWA_LISTA_NOWA ID_OPERATOR=\"%ld\" "
                      "TYP=\"1\" POZIOM_ADM=\"0\"/><PRAWO ID=\"1\" WARTOSC=\"0\"/></PRAWA>",
                      query.GetFieldLong("ID_OPERATOR")),
        false))
        << query.GetSentText();
    // The rule the administrator stores for the spreadsheet action alone.
    ASSERT_TRUE(query.ExecuteWrite(
        "<PRAWO_POLECENIA_NOWY POLECENIE=\"PROGRAM_ZEWN\" AKCJA=\"ARKUSZ\" ID_PRAWO=\"1999\"/>", false))
        << query.GetSentText();
    // The log-in is sent straight to the engine and not through the window's menu, so the refusal
    // expected below comes from the engine's rule and not from a command the window has hidden.
    ASSERT_TRUE(query.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"%s\" KONTROLER=\"\" "
                                            "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"test\"/>",
                                            EngineMd5Digest("jan1")),
                              false))
        << query.GetSentText();

    const std::string noted = InstallOpener();
    LocalSettings.spreadsheet = 2;
    LocalSettings.calcAutodetect = 1;
    LocalSettings.editor = 2;
    LocalSettings.writerAutodetect = 1;
    main->GetStartPage()->SetHtml("<html><body><table><tr><td>Nowak</td></tr></table></body></html>");
    wxCommandEvent spreadsheet(wxEVT_MENU, CmdOpenInSpreadsheet);
    wxTEST_DIALOG(main->ProcessWindowEvent(spreadsheet),
                  test::BoxStartingWith(wxString::FromUTF8("Brak uprawnień")));
    // A program started by mistake would write its note a little later, so checking at once could
    // miss it. The pause gives it 300 ms to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(noted))) << "no program started";
    wxCommandEvent editor(wxEVT_MENU, CmdOpenInEditor);
    // The note was just shown to be absent, so it needs no deleting here, and what WaitFor reads
    // can only come from the editor command.
    main->ProcessWindowEvent(editor);
    EXPECT_TRUE(WaitFor(noted).ends_with(".html"));
    ::setenv("PATH", path.c_str(), 1);
}

TEST_F(MainWindowOutsideFilesTest, AccountingEntryPreviewPrintsTheVoucher)
{
    // Anna Kowalska's fee of 250 zł paid at the desk: her schedule and the
    // payment as their windows send them.
    const long pupil = AddPersonThroughCommand("UCZEN", "Kowalska", "Anna", "TYP=\"3\" STATUS=\"1\"");
    ASSERT_GT(pupil, 0);
    TEngineQuery schedule;
    ASSERT_TRUE(schedule.Execute(FormatCommand(
        "<TRANSAKCJA TYP=\"TERMINARZ_WPLAT\"><KLIENT_DODAJ_RACHUNEK ID_KLIENT=\"%ld\"/><STAN_NOWY "
        "KONTO=\"200\" "
        "UWAGA=\"2026\"/><OPERACJA DATA=\"01-09-2026\" OPIS=\"Terminarz\"/><TERMINARZ_NOWY TYP=\"1\" "
        "DATA=\"10-12-2026\" KWOTA=\"250\"/></TRANSAKCJA>",
        pupil)));
    // The payment must name the account state that the schedule transaction created, so its id is
    // taken from that answer before the payment is sent.
    const wxString state = schedule.GetField("ID_STAN");
    long operation = 0;
    ASSERT_TRUE(EngineSetId(
        FormatCommand(
            "<TRANSAKCJA TYP=\"STUDENT_WPLATA\"><KLIENT ID_KLIENT=\"%ld\"/><STAN ID_STAN=\"%s\"/><WPLATA "
            "RODZAJ=\"3\" KWOTA=\"250\" DATA=\"13-12-2026\" OPIS=\"Wpłata czesnego\" INFO1=\"\" "
            "/></TRANSAKCJA>",
            pupil, state),
        operation));
    // An operation can have more than one entry, and max picks a single one of them. The id stays
    // a string, as it is only pasted into the link and the expected heading.
    const std::string entry = Scalar(
        ("SELECT max(ID_DEKRET) FROM DEKRET WHERE ID_OPERACJA = " + std::to_string(operation)).c_str());
    const wxString document = wxString::FromUTF8(
        Scalar(("SELECT DOKUMENT FROM OPERACJA WHERE ID_OPERACJA = " + std::to_string(operation)).c_str()));
    // An empty number would let the voucher's heading check at the end pass with any number at
    // all, so the test stops here.
    ASSERT_FALSE(document.empty());
    wxString voucher;
    // The expected dialogs are listed in the order they open: the preview comes from the link, and
    // the print viewer from the click made inside the preview's answer.
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("DANE_DEKRETU?ID=" + wxString::FromUTF8(entry))),
                  test::ExpectAnswered<THtmlPrzeglad>(
                      [&](THtmlPrzeglad* preview)
                      {
                          const wxString page = preview->GetView()->ToText();
                          EXPECT_TRUE(page.Contains("Dekret nr " + wxString::FromUTF8(entry))) << page;
                          EXPECT_TRUE(page.Contains(wxString::FromUTF8("Wpłata czesnego"))) << page;
                          // The voucher's link in the page prints it.
                          wxHtmlLinkInfo link(wxString::Format("WYDRUK?ID_OPERACJA=%ld", operation));
                          // The click is built by hand and sent to the preview's own view, with
                          // that view as its source, so it takes the same route as a link the
                          // operator clicks.
                          wxHtmlLinkEvent click(preview->GetView()->GetId(), link);
                          click.SetEventObject(preview->GetView());
                          preview->GetView()->ProcessWindowEvent(click);
                          return wxID_OK;
                      }),
                  test::ExpectAnswered<TFPrint>(
                      [&voucher](TFPrint* viewer)
                      {
                          // The page is copied out while the viewer is open, so the checks below
                          // do not depend on a dialog that has already been closed.
                          voucher = viewer->GetHtml();
                          return wxID_CANCEL;
                      }));
    // The voucher is compared with the number stored in the database, and the amount sent as 250
    // is expected in its printed form, 250,00 zł.
    EXPECT_TRUE(voucher.Contains(wxString::FromUTF8("KP - Dowód wpłaty nr ") + document)) << voucher;
    EXPECT_TRUE(voucher.Contains("Kowalska")) << voucher;
    EXPECT_TRUE(voucher.Contains(wxString::FromUTF8("250,00 zł"))) << voucher;
}
