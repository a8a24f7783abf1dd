#include "shell/DelayedProgressDialog.h"
#include "shell/wxMyProgressDialog.h"
#include "tests/support/RealDialogs.h"
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

namespace szk
{
TEST(DelayedProgressDialog, OpensOnlyAtAStepReportedAfterItsDelay)
{
    DelayedProgressDialog quick("Start", L"Proszę czekać...", 7, std::chrono::hours(1));
    EXPECT_TRUE(quick.ShowStep(1, "Pobieranie danych operatora"));
    EXPECT_TRUE(quick.ShowActivity("Pobieranie listy grup"));
    quick.TakeFocus();
    quick.Hide();
    EXPECT_EQ(quick.GetDialog(), nullptr);

    DelayedProgressDialog slow("Start", L"Proszę czekać...", 7, std::chrono::milliseconds(0));
    EXPECT_TRUE(slow.ShowStep(3, L"Pobieranie listy wzorców wydruku"));
    ASSERT_NE(slow.GetDialog(), nullptr);
    EXPECT_TRUE(slow.GetDialog()->IsShown());
    EXPECT_EQ(slow.GetDialog()->GetValue(), 3);
    EXPECT_EQ(slow.GetDialog()->GetMessage(), L"Pobieranie listy wzorców wydruku");
    EXPECT_TRUE(slow.ShowStep(4, L"Pobieranie ustawień systemowych"));
    EXPECT_EQ(slow.GetDialog()->GetValue(), 4);
    slow.Hide();
    EXPECT_FALSE(slow.GetDialog()->IsShown());
}

// A progress window shown while a modal dialog runs (a background command
// sent from it) disables that dialog, which drops its GTK grab: once the
// progress window is gone the dialog holds the grab again, so the windows
// under it take no clicks.
TEST(wxMyProgressDialog, ModalDialogUnderItKeepsItsGrab)
{
    wxFrame main(nullptr, wxID_ANY, "main");
    main.Show();
    wxDialog dialog(&main, wxID_ANY, "modal");
    bool grabbedBefore = false, grabbedAfter = false, mainEnabled = false;
    dialog.CallAfter(
        [&]
        {
            grabbedBefore = gtk_widget_has_grab(dialog.GetHandle());
            {
                wxMyProgressDialog progress(L"Przetwarzanie danych - proszę czekać...", L"Proszę czekać...");
                progress.ShowActivity(L"Proszę czekać...");
                wxTheApp->Yield(true);
            }
            grabbedAfter = gtk_widget_has_grab(dialog.GetHandle());
            mainEnabled = main.IsEnabled();
            dialog.EndModal(wxID_CANCEL);
        });
    {
        test::ScopedRealDialogs real;
        dialog.ShowModal();
    }
    EXPECT_TRUE(grabbedBefore);
    EXPECT_TRUE(grabbedAfter);
    EXPECT_TRUE(mainEnabled);
}
} // namespace szk
