// The handling reports from "Zestawienia/Komunikacja" in the main window:
// the operator report asks for an operator, the effectiveness report offers
// the cities, and each report's page is shown in the main window.
#include "commands/TTree_menu.h"
#include "controls/TFDaty1.h"
#include "core/CommandIds.h"
#include "core/CommandText.h"
#include "core/EngineLibrary.h"
#include "core/LocalConfig.h"
#include "core/Reconnect.h"
#include "core/TEngineQuery.h"
#include "lists/TPAuiLista.h"
#include "lists/TPWyborOperatora.h"
#include "shell/TMain.h"
#include "tests/commands/TreeDump.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/StandInSite.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include "web/TWWW_Raport.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// Each test gets an engine database from RealEngineTest and a StandInSite of its own. SetUp points
// the shared LocalSettings at both, opens the database and logs in as administrator, and only then
// can a test write data with Write. The tests next build a TMain and activate side tree items. The
// modal dialog that follows is answered by a lambda inside wxTEST_DIALOG, which usually ends in
// PressOk, and the outcome is read from the HTML of the current page.
class WebReportTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the steps below rely on the engine.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(site.Started());
        ASSERT_TRUE(LoadSecondEngineLibrary());
        // The settings come before the open command, which takes no arguments and so cannot be
        // handed databasePath directly.
        LocalSettings.dbFile = databasePath;
        LocalSettings.webAddress = site.Address();
        LocalSettings.webCaFile = site.File("ca.pem");
        LocalSettings.webKey = StandInSite::Key();
        TEngineQuery open;
        ASSERT_TRUE(open.Execute(BuildOpenDatabaseCommand(), false));
        // The login reuses the query that opened the database, and the password goes in as the
        // digest from EngineMd5Digest, not as plain text.
        ASSERT_TRUE(open.Execute(FormatCommand("<SESJA_LOGIN USER_NAME=\"%s\" HASLO=\"%s\" KONTROLER=\"\" "
                                               "NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\"/>",
                                               AdminUser(), EngineMd5Digest(AdminPassword())),
                                 false));
    }
    void TearDown() override
    {
        // LocalSettings outlives the fixture while the site does not, so its address, certificate
        // file and key are taken out again. GoogleTest runs TearDown even when SetUp stopped
        // early; clearing strings that were never set does no harm.
        LocalSettings.webAddress.clear();
        LocalSettings.webCaFile.clear();
        LocalSettings.webKey.clear();
        RealEngineTest::TearDown();
    }
    // A failed ASSERT here leaves Write but not the calling test, which runs on, already marked as
    // failed, with the refused command in its message.
    static void Write(const wxString& command)
    {
        TEngineQuery q;
        ASSERT_TRUE(q.ExecuteWrite(command, false)) << command;
    }
    // Returns the code the dialog closed with, for use as the answer of the modal lambda. The code
    // is set to 0 first, so a dialog that refuses Ok and stays open gives 0 and not a code from
    // earlier.
    static int PressOk(TWWW_Raport& dialog)
    {
        dialog.SetReturnCode(0);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.ProcessWindowEvent(ok);
        return dialog.GetReturnCode();
    }
    StandInSite site;
};

TEST_F(WebReportTest, ReportsFromTheSideTreeShowTheirPages)
{
    // The December 2026 enrolments have to be in the database before the next line can look one up
    // by its ID_WWW, 501.
    Write("<ZAPIS TYP_AKCJI=\"POBRANIE_WWW\" DATA_START=\"2026-12-01\" DATA_KONIEC=\"2026-12-31\"/>");
    const std::string anna = Scalar("SELECT ID_ZAPIS FROM ZAPIS WHERE ID_WWW = 501");
    // The call is logged now, in the session opened by SetUp, so it falls into the one-day period,
    // today to today, that the operator report is given below.
    Write(FormatCommand("<HISTORIA_DODAJ TABELA=\"ZAPIS\" ID_ELEMENT=\"%s\" OPIS=\"VoIP\" "
                        "OPIS_D=\"Wykonanie połączenia\"/>",
                        wxString(anna)));
    // WYZEJ="0" puts the group at the top level, which is what makes it appear among the cities of
    // the effectiveness report.
    Write(FormatCommand("<GRUPA TYP_AKCJI=\"DODAJ\" WYZEJ=\"0\" NAZWA=\"%s\" PRZESTRZEN=\"GRUPA\"/>",
                        wxString(L"Kraków")));

    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    main->GetSideTree()->ShowBranch(BranchReports, 0);

    // The operator report refuses Ok until an operator is chosen.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebEnrolmentOperatorReport)),
                  ExpectAnswered<TWWW_Raport>(
                      [](TWWW_Raport& dialog)
                      {
                          EXPECT_EQ(L"Zapisy WWW - raport", dialog.GetTitle());
                          EXPECT_TRUE(dialog.ShowsOperator());
                          EXPECT_FALSE(dialog.ShowsCity());
                          EXPECT_EQ(wxDateTime::Today(), dialog.GetToPicker()->GetValue().GetDateOnly());
                          // The expected start uses the calendar step of wxDateSpan, not a fixed
                          // number of days: from 31 March it lands on the last day of February.
                          EXPECT_EQ((wxDateTime::Today() - wxDateSpan::Month()),
                                    dialog.GetFromPicker()->GetValue().GetDateOnly());
                          // An expectation nested in the outer one: the refusal shows a message
                          // box while the report dialog is still being answered.
                          wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Określ operatora"));
                          // With the start moved to tomorrow and the end still today, the period
                          // is reversed. The operator is chosen in the same step, so that the
                          // refusal comes from the dates and no longer from the missing operator.
                          dialog.GetFromPicker()->SetValue(wxDateTime::Today() + wxDateSpan::Day());
                          dialog.GetOperatorChooser()->SetOperator(1);
                          wxTEST_DIALOG(PressOk(dialog), BoxStartingWith(L"Data końcowa musi"));
                          // Start and end on the same day are accepted, so the period may be one
                          // day long.
                          dialog.GetFromPicker()->SetValue(wxDateTime::Today());
                          EXPECT_TRUE(dialog.BuildCommand().StartsWith(
                              "<ZAPIS TYP_AKCJI=\"RAPORT_OPERATOR\" ID_OPERATOR=\"1\""))
                              << dialog.BuildCommand();
                          return PressOk(dialog);
                      }));
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"raport dla operatora"), wxNOT_FOUND)
        << main->GetCurrentPageHtml();
    // The name is on the page because of the call logged for record 501 at the start.
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"Kowalska Anna"), wxNOT_FOUND);

    // The effectiveness report: every top-level group offered; none chosen
    // sends no city (the operator serves all of them).
    wxTEST_DIALOG(
        EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebEnrolmentEffectivenessReport)),
        ExpectAnswered<TWWW_Raport>(
            [](TWWW_Raport& dialog)
            {
                EXPECT_FALSE(dialog.ShowsOperator());
                EXPECT_TRUE(dialog.ShowsCity());
                EXPECT_NE(wxNOT_FOUND, dialog.GetCityList()->FindString(L"Kraków"));
                EXPECT_EQ(L"", dialog.GetCityFilter());
                dialog.GetCityList()->SetSelection(dialog.GetCityList()->FindString(L"Kraków"));
                EXPECT_EQ(L"Kraków", dialog.GetCityFilter());
                // The same month the enrolments were fetched for at the start of the test.
                dialog.GetFromPicker()->SetValue(wxDateTime(1, wxDateTime::Dec, 2026));
                dialog.GetToPicker()->SetValue(wxDateTime(31, wxDateTime::Dec, 2026));
                return PressOk(dialog);
            }));
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"efektywność"), wxNOT_FOUND) << main->GetCurrentPageHtml();
    // The other city must be missing, which shows that the choice of Kraków reached the report.
    EXPECT_EQ(main->GetCurrentPageHtml().Find(L"Warszawa"), wxNOT_FOUND);

    // The activity reports ask for dates alone; leavers' and enquiries' titles.
    const std::pair<CommandId, const wchar_t*> activities[] = {
        {TreeWebEnrolmentActivityReport, L"Zapisy WWW - raport"},
        {TreeLeaverActivityReport, L"Obsługa odchodzących słuchaczy - raport aktywności"},
        {TreeWebContactActivityReport, L"Obsługa kontaktów WWW - raport aktywności"}};
    for (const auto& [item, title] : activities)
    {
        // A lambda in C++17 cannot capture a structured binding, so the title is copied into a
        // plain variable first.
        const wxString expected(title);
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), item)),
                      ExpectAnswered<TWWW_Raport>(
                          [expected](TWWW_Raport& dialog)
                          {
                              EXPECT_EQ(expected, dialog.GetTitle());
                              EXPECT_FALSE(dialog.ShowsOperator());
                              EXPECT_FALSE(dialog.ShowsCity());
                              return PressOk(dialog);
                          }));
        // The three reports share this text, so the item number is printed to tell which one
        // failed.
        EXPECT_NE(main->GetCurrentPageHtml().Find(L"aktywność operatorów"), wxNOT_FOUND) << item;
    }
    // The leavers' and enquiries' operator reports ask for an operator too.
    for (CommandId item : {TreeLeaverOperatorReport, TreeWebContactOperatorReport})
    {
        wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), item)),
                      ExpectAnswered<TWWW_Raport>(
                          [](TWWW_Raport& dialog)
                          {
                              EXPECT_TRUE(dialog.ShowsOperator());
                              // Cancelled, because here just the fields offered are checked.
                              return wxID_CANCEL;
                          }));
    }
    // "Kontrolne/Lista błędów SALESmanago": today's errors as a page.
    main->GetSideTree()->ShowBranch(BranchReports, 0);
    // The dates the dialog opens with are accepted as they are.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeMarketingServiceErrors)),
                  ExpectAnswered<TFDaty1>([](TFDaty1&) { return wxID_OK; }));
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"Lista błędów SALESmanago"), wxNOT_FOUND)
        << main->GetCurrentPageHtml();
    test::CloseTestMainWindow(main);
}

// Asked while a list page is current, the report is shown in the first page.
TEST_F(WebReportTest, AReportAskedOverAListPageIsShownInTheFirstPage)
{
    TempConfigStore config;
    config.Open();
    auto* main = new TMain(nullptr, wxID_ANY);
    main->BuildCommandBars();
    main->Show();
    wxCommandEvent units(wxEVT_MENU, CmdUnits);
    main->ProcessWindowEvent(units);
    wxAuiNotebook* notebook = main->GetNotebook();
    // Without a list page in front the test would prove nothing, so it stops here if the cast
    // gives null.
    ASSERT_NE(nullptr, dynamic_cast<TPAuiLista*>(notebook->GetPage(notebook->GetSelection())));
    // Counted after the list page has opened, so an equal count at the end means that the report
    // added no page.
    const size_t pages = notebook->GetPageCount();
    main->GetSideTree()->ShowBranch(BranchReports, 0);
    // PressOk itself serves as the answer, since this report needs nothing beyond its default
    // dates.
    wxTEST_DIALOG(EXPECT_TRUE(ActivateSideTreeItem(*main->GetSideTree(), TreeWebEnrolmentActivityReport)),
                  ExpectAnswered<TWWW_Raport>(PressOk));
    EXPECT_EQ(0, notebook->GetSelection());
    EXPECT_EQ(pages, notebook->GetPageCount());
    EXPECT_NE(main->GetCurrentPageHtml().Find(L"aktywność operatorów"), wxNOT_FOUND)
        << main->GetCurrentPageHtml();
    test::CloseTestMainWindow(main);
}
} // namespace
