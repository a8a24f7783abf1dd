#include "shell/DelayedProgressDialog.h"
#include "shell/wxMyProgressDialog.h"
#include <gtest/gtest.h>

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
} // namespace szk
