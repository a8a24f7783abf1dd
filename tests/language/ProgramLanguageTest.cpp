// The program speaks Polish whatever the system's language (the tests run
// under LANG=C.UTF-8): the toolkit's own texts and the native dialogs' too.
#include "core/ProgramLanguage.h"
#include "shell/TMain.h"
#include "tests/support/RealDialogs.h"
#include <cerrno>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/translation.h>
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

// The C library's texts (a system error's) are Polish too: its catalogue is
// unbound only while the file modules are scanned.
TEST(ProgramLanguage, SystemErrorTextsArePolish)
{
    SetUpPolishLanguage();
    EXPECT_STRNE("No such file or directory", std::strerror(ENOENT));
    ReadLibraryCatalogue();
}

// The toolkit's texts are English until its catalogue is attached, Polish
// from then on.
TEST(ProgramLanguage, ToolkitCatalogueAttachedAfterItsRead)
{
    wxTranslations::Set(nullptr);
    SetUpPolishLanguage();
    EXPECT_EQ(wxString("&Yes"), wxGetTranslation("&Yes"));
    AttachToolkitCatalogue();
    EXPECT_EQ(wxString("&Tak"), wxGetTranslation("&Yes"));
    EXPECT_EQ(wxString("Strona %d z %d"), wxGetTranslation("Page %d of %d"));
    AttachToolkitCatalogue();
    EXPECT_EQ(wxString("&Tak"), wxGetTranslation("&Yes")) << "a second attach keeps it";
    ReadLibraryCatalogue();
}

// GLib's own texts (its errors' messages) are read in English through the
// start, which makes dozens and shows none, and in Polish after it.
TEST(ProgramLanguage, LibraryTextsArePolishOnceTheStartIsOver)
{
    const auto missingGroup = []
    {
        GKeyFile* file = g_key_file_new();
        GError* error = nullptr;
        g_free(g_key_file_get_value(file, "Szkola", "Klucz", &error));
        std::string message = error ? error->message : "";
        if (error)
            g_error_free(error);
        g_key_file_free(file);
        return message;
    };
    const std::string english = "Key file does not have group \u201cSzkola\u201d";
    SetUpPolishLanguage();
    EXPECT_EQ(english, missingGroup());
    ReadLibraryCatalogue();
    const std::string polish = missingGroup();
    EXPECT_NE(english, polish);
    EXPECT_NE(std::string::npos, polish.find("Szkola")) << polish;
}

// The font families are listed without the locale's collation, which is the
// Polish one again afterwards: "ą" sorts before "b" (after it in code order).
TEST(ProgramLanguage, FontFamiliesListedLeaveThePolishCollation)
{
    SetUpPolishLanguage();
    const std::string before = std::setlocale(LC_COLLATE, nullptr);
    ListFontFamilies();
    EXPECT_EQ(before, std::setlocale(LC_COLLATE, nullptr));
    ASSERT_TRUE(before.rfind("pl", 0) == 0) << before;
    EXPECT_LT(std::wcscoll(L"\u0105", L"b"), 0);
    EXPECT_TRUE(
        wxFontEnumerator::IsValidFacename(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName()));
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
