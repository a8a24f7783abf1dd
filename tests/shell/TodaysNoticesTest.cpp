// The reminders due today shown when the main window comes up after log-in,
// on the real engine: a reminder written as the reminder dialog writes it is
// shown in the printout "Informacje"; with none due nothing opens.
#include "core/CommandText.h"
#include "core/DateFormat.h"
#include "core/MainWindowTimer.h"
#include "core/TEngineQuery.h"
#include "shell/TFPrint.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include "tests/support/TestMainWindow.h"
#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/timer.h>

using namespace szk;
using namespace szk::test;

namespace
{
class TodaysNoticesTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
    }
    void TearDown() override
    {
        if (main)
        {
            if (MainWindowTimer)
                MainWindowTimer->Stop();
            CloseTestMainWindow(main);
        }
        if (config.IsOpen())
            config.Close();
        RealEngineTest::TearDown();
    }

    // A reminder for every operator, from the given day on.
    static void AddReminder(const wxString& title, const wxDateTime& from)
    {
        TEngineQuery query;
        ASSERT_TRUE(query.ExecuteWrite(FormatCommand(
            "<INFO TYP_AKCJI=\"ZAPIS\"><INFO_NOWE TYP=\"1\" ID_OPERATOR=\"0\" ID_KLIENT=\"0\" TYTUL=\"%s\" "
            "WYSWIETLANIE=\"1\" DATA_OD=\"%s\" DATA_DO=\"\"><TEKST>Sala 12</TEKST></INFO_NOWE></INFO>",
            title, FormatDate(from))));
    }

    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(TodaysNoticesTest, RemindersDueTodayAreShownAfterLogIn)
{
    // Nothing due: the window comes up and no printout opens.
    AddReminder(L"Za tydzień", wxDateTime::Now() + wxDateSpan::Week());
    main->ShowAfterLogin();
    EXPECT_TRUE(main->IsShown());

    AddReminder(L"Zebranie <rady>", wxDateTime::Now() - wxDateSpan::Day());
    main->Hide();
    wxTEST_DIALOG(main->ShowAfterLogin(),
                  ExpectAnswered<TFPrint>(
                      [](TFPrint& viewer)
                      {
                          EXPECT_EQ(viewer.GetTitle(), "Informacje");
                          EXPECT_TRUE(viewer.GetHtml().Contains("Zebranie &lt;rady&gt;")) << viewer.GetHtml();
                          EXPECT_TRUE(viewer.GetHtml().Contains("Sala 12"));
                          EXPECT_FALSE(viewer.GetHtml().Contains(L"Za tydzień"));
                          return wxID_CANCEL;
                      }));
    EXPECT_TRUE(main->IsShown());
}
