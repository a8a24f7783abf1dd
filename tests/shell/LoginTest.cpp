#include "core/EngineLibrary.h"
#include "shell/TFFirstAdmin.h"
#include "shell/TLogin.h"
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace szk
{
namespace
{
wxString LoginTestWriteIni(const wxString& text)
{
    const wxString path = wxFileName::CreateTempFileName("szk-login");
    wxFFile file(path, "w");
    file.Write(text);
    return path;
}
} // namespace

TEST(Login, DatabaseListStopsAtTheFirstGapAndFallsBackToTheFile)
{
    struct Case
    {
        const char* ini;
        std::vector<wxString> shown;
    };
    const Case cases[] = {
        {"", {"baza.fdb"}},
        {"[baza]\nplik=szkola.fdb\n", {"szkola.fdb"}},
        {"[baza]\nplik=a.fdb\nopis=Szkoła A\n[baza1]\nplik=b.fdb\n[baza3]\nplik=d.fdb\nopis=D\n",
         {wxString::FromUTF8("Szkoła A"), "b.fdb"}},
        {"[baza]\nplik=a.fdb\n[baza1]\nopis=bez pliku\n[baza2]\nplik=c.fdb\n", {"a.fdb"}},
    };
    for (const Case& c : cases)
    {
        const wxString ini = LoginTestWriteIni(wxString::FromUTF8(c.ini));
        TLogin login(nullptr, wxID_ANY);
        login.FillDatabaseList(ini);
        ASSERT_EQ(c.shown.size(), login.GetDatabaseChoice()->GetCount()) << c.ini;
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(c.shown[i], login.GetDatabaseChoice()->GetString(i)) << c.ini;
        EXPECT_EQ(0, login.GetDatabaseChoice()->GetSelection());
        wxRemoveFile(ini);
    }
}

TEST(Login, CommandEscapesEveryValueAndCarriesOnlyTheDigest)
{
    struct Case
    {
        wxString user, controller, mac;
        wxString expected;
    };
    const Case cases[] = {
        {"jan", "", "",
         "<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"d\" KONTROLER=\"\" NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" "
         "KOMP_NAZWA=\"\" />"},
        {"a&b\"c", "", "00-11",
         "<SESJA_LOGIN USER_NAME=\"a&amp;b&quot;c\" HASLO=\"d\" KONTROLER=\"\" NUMER_MAC=\"00-11\" "
         "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\" />"},
        // A controller name is escaped too: a quote in it must not end the attribute.
        {"jan", "ad\"min", "",
         "<SESJA_LOGIN USER_NAME=\"jan\" HASLO=\"d\" KONTROLER=\"ad&quot;min\" NUMER_MAC=\"\" "
         "NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\" />"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FormatLoginCommand(c.user, "d", c.controller, c.mac, "", ""));

    // A dialog that opened no database sends empty connection details.
    TLogin login(nullptr, wxID_ANY);
    login.SetMode(TLogin::ModeAgain);
    const wxString command = login.BuildLoginCommand("jan", "abc", "");
    EXPECT_TRUE(command.Contains("NUMER_MAC=\"\" NUMER_IP_WEWN=\"\" KOMP_NAZWA=\"\""));
}

TEST(Login, FirstAdministratorEntriesAreChecked)
{
    struct Case
    {
        const char* name;
        const char* password;
        const char* repeated;
        bool accepted;
    };
    const Case cases[] = {
        {"admin", "tajne", "tajne", true},  {"", "tajne", "tajne", false},
        {"   ", "tajne", "tajne", false},   {"admin", "", "", false},
        {"admin", "tajne", "Tajne", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, TFFirstAdmin::CheckEntries(c.name, c.password, c.repeated).empty()) << c.name;
}
} // namespace szk
