// A quick message that arrives with the keep-alive answer of the running main
// window over the real engine, on a fresh database: its popup is mapped at
// its full size at the bottom-right corner of the work area and stays for
// the default minute.
#include "core/MainWindowTimer.h"
#include "core/SessionLoad.h"
#include "shell/KeepAlive.h"
#include "shell/QuickMessagePopup.h"
#include "shell/TMain.h"
#include "tests/support/RealEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/stopwatch.h>
#include <wx/weakref.h>

using namespace szk;
using namespace szk::test;

namespace
{
class MainWindowQuickMessageTest : public RealEngineTest
{
protected:
    void SetUp() override
    {
        RealEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        config.Open();
        ASSERT_TRUE(LoadOperatorSession(AdminUser(), 0));
        main = new TMain(nullptr, wxID_ANY);
        wxTheApp->SetTopWindow(main);
        main->Show();
    }
    void TearDown() override
    {
        if (main)
        {
            if (MainWindowTimer)
                MainWindowTimer->Stop();
            main->SetCloseMode(KeepAlive::Closing);
            main->Destroy();
            wxTheApp->ProcessIdle();
            config.Close();
        }
        RealEngineTest::TearDown();
    }

    static bool RunEventsUntil(const std::function<bool()>& done, int ms)
    {
        wxStopWatch watch;
        while (!done() && watch.Time() < ms)
        {
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(5);
        }
        return done();
    }

    TempConfigStore config;
    TMain* main = nullptr;
};
} // namespace

TEST_F(MainWindowQuickMessageTest, PopupIsMappedWholeAndStaysTheDefaultMinute)
{
    // No window sends quick messages yet: the message is handed to the main
    // window the way the keep-alive hands it a server's answer.
    QuickMessagePopup& popup = main->GetQuickMessagePopup();
    main->ShowQuickMessage("Zebranie o 12");
    ASSERT_TRUE(RunEventsUntil([&popup]() { return popup.GetLastWindow() != nullptr; }, 5000));
    EXPECT_EQ(60000, popup.GetDisplayMs()) << "a new database keeps the default time";

    // The window as the X server maps it.
    wxWeakRef<QuickMessageWindow> window(popup.GetLastWindow());
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    ASSERT_TRUE(RunEventsUntil([gdk]() { return gdk && gdk_window_is_viewable(gdk); }, 3000));
    RunEventsUntil([]() { return false; }, 500);
    int x = 0, y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    const int width = gdk_window_get_width(gdk), height = gdk_window_get_height(gdk);
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(200, width);
    EXPECT_EQ(80, height);
    EXPECT_EQ(area.GetRight() + 1, x + width);
    EXPECT_EQ(area.GetBottom() + 1, y + height);
    EXPECT_TRUE(window->GetText().Contains("Zebranie o 12"));
}

// A message longer than the popup's width, with its own line breaks and a
// word wider than the popup: every line is within the width, the lines
// follow one another, and the popup, still at the corner, is as high as
// they need.
TEST_F(MainWindowQuickMessageTest, WrappedLinesOfALongMessageFollowOneAnotherWithinThePopup)
{
    QuickMessagePopup& popup = main->GetQuickMessagePopup();
    const wxString text =
        L"Od: Kowalska Anna\nZebranie rady pedagogicznej przeniesione na czwartek o godzinie "
        L"czternastej w sali numer dwanaście, proszę o potwierdzenie obecności\n"
        L"https://szkola.example/zebrania/rada-pedagogiczna-czwartek";
    main->ShowQuickMessage(text);
    ASSERT_TRUE(RunEventsUntil([&popup]() { return popup.GetLastWindow() != nullptr; }, 5000));
    wxWeakRef<QuickMessageWindow> window(popup.GetLastWindow());
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    ASSERT_TRUE(RunEventsUntil([gdk]() { return gdk && gdk_window_is_viewable(gdk); }, 3000));
    RunEventsUntil([]() { return false; }, 500);
    const std::vector<wxString>& lines = window->GetLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], L"Od: Kowalska Anna");
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    wxString joined;
    for (const wxString& line : lines)
    {
        EXPECT_LE(dc.GetTextExtent(line).x, 200 - 2 * QuickMessageWindow::kMargin) << line;
        EXPECT_FALSE(line.Contains("\n")) << line;
        joined += line;
    }
    joined.Replace(" ", "");
    wxString all = text;
    all.Replace(" ", "");
    all.Replace("\n", "");
    EXPECT_EQ(joined, all) << "nothing of the text is lost";
    int x = 0, y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    const int width = gdk_window_get_width(gdk), height = gdk_window_get_height(gdk);
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_EQ(200, width);
    EXPECT_GE(height, 2 * QuickMessageWindow::kMargin + int(lines.size()) * dc.GetCharHeight());
    EXPECT_EQ(area.GetRight() + 1, x + width);
    EXPECT_EQ(area.GetBottom() + 1, y + height);
}
