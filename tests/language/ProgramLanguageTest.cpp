// The program speaks Polish whatever the system's language (the tests run
// under LANG=C.UTF-8): the toolkit's own texts and the native dialogs' too.
#include "shell/TMain.h"
#include "tests/support/RealDialogs.h"
#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/uilocale.h>

namespace szk
{
TEST(ProgramLanguage, ToolkitTextsArePolish)
{
    EXPECT_EQ(wxString("Strona %d z %d"), wxGetTranslation("Page %d of %d"));
    EXPECT_EQ(wxString("&Tak"), wxGetTranslation("&Yes"));
    EXPECT_NE(wxString("Cancel"), wxGetTranslation("Cancel"));
    // The system's Polish locale in use (the tests' system has one): month
    // names are Polish too.
    EXPECT_TRUE(wxUILocale::GetCurrent().GetName().StartsWith("pl"));
    EXPECT_TRUE(wxDateTime::GetMonthName(wxDateTime::Jan, wxDateTime::Name_Full).Lower().StartsWith("stycz"));
}

TEST(ProgramLanguage, ExitQuestionOfTheMainWindowAnswersTakNie)
{
    test::ScopedRealDialogs real;
    auto* main = new TMain(nullptr, wxID_ANY);
    main->Show();

    // The question is the toolkit's native box: read its buttons as they are
    // shown and press "Nie".
    wxString yes, no;
    bool answered = false;
    int tries = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   yes = test::NativeMessageBoxButtonText(test::NativeResponseYes);
                   no = test::NativeMessageBoxButtonText(test::NativeResponseNo);
                   if (!yes.empty() || ++tries > 100)
                   {
                       watch.Stop();
                       answered = test::AnswerNativeMessageBox(test::NativeResponseNo);
                   }
               });
    watch.Start(50);
    main->Close(false);
    watch.Stop();

    EXPECT_TRUE(answered);
    EXPECT_EQ(wxString("Tak"), yes);
    EXPECT_EQ(wxString("Nie"), no);
    // "Nie": the program goes on.
    EXPECT_TRUE(main->IsShown());
    main->SetCloseMode(2);
    main->Destroy();
}
} // namespace szk
