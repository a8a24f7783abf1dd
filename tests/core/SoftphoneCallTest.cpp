// The softphone's command line: split without a shell, the number one
// argument of digits, a hang-up line waited for within its limit.
#include "core/SoftphoneCall.h"
#include "core/LocalConfig.h"
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
// A folder with stand-in programs that write their arguments, one call a
// line, into the file "calls".
class StandInPhone
{
public:
    StandInPhone()
    {
        dir = wxFileName::CreateTempFileName("szk-phone");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
        saved = LocalSettings;
    }
    ~StandInPhone()
    {
        LocalSettings.voipPath = saved.voipPath;
        LocalSettings.voipHangUpPath = saved.voipHangUpPath;
        wxDir::Remove(dir, wxPATH_RMDIR_RECURSIVE);
    }
    // A program that writes its call down and then runs the shell's ending
    // (e.g. "exit 3", "sleep 30").
    wxString Program(const wxString& name, const wxString& ending = "exit 0") const
    {
        const wxString script = dir + "/" + name;
        wxFFile(script, "w")
            .Write("#!/bin/sh\nprintf '%s:' \"$(basename \"$0\")\" >> \"" + dir +
                   "/calls\"\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> \"" + dir +
                   "/calls\"; done\necho >> \"" + dir + "/calls\"\n" + ending + "\n");
        wxChmod(script, 0700);
        return script;
    }
    // The calls recorded once there are the expected number of lines.
    wxString Calls(int lines) const
    {
        wxString calls;
        for (int i = 0; i < 200 && calls.Freq('\n') < lines; ++i)
        {
            wxMilliSleep(10);
            if (!wxFileExists(dir + "/calls"))
                continue;
            wxFFile file(dir + "/calls");
            file.ReadAll(&calls);
        }
        return calls;
    }
    wxString dir;
    TLocalSettings saved;
};
} // namespace

TEST(SoftphoneCallTest, CommandLineSplitsBeforeTheNumberGoesIn)
{
    const struct
    {
        const char* line;
        const char* number;
        std::vector<wxString> arguments;
    } cases[] = {
        {"twinkle --call NR_TEL", "600100200", {"twinkle", "--call", "600100200"}},
        {"  phone   sip:NR_TEL@pbx  ", "12", {"phone", "sip:12@pbx"}},
        {"\"/opt/my phone/bin\" \"NR_TEL\"", "1 2", {"/opt/my phone/bin", "1 2"}},
        {"phone NR_TEL NR_TEL", "7", {"phone", "7", "7"}},
        {"phone \"\"", "1", {"phone", ""}},
        {"", "1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoftphoneArguments(c.line, c.number), c.arguments) << c.line;
}

TEST(SoftphoneCallTest, OnlyDigitsWithAnOptionalPlusAreDialled)
{
    const struct
    {
        const char* typed;
        const char* dialled;
    } cases[] = {
        {"600 100 200", "600100200"},
        {"+48 (22) 600-10.20", "+48226001020"},
        {"  +48600100200 ", "+48600100200"},
        {"123; rm -rf ~", ""},
        {"600$(id)", ""},
        {"48+600", ""},
        {"", ""},
        {"+", ""},
        {"123456789012345678901", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiallableNumber(c.typed), c.dialled) << c.typed;
}

TEST(SoftphoneCallTest, HangsUpFirstThenCallsTheNumberAsOneArgument)
{
    StandInPhone phone;
    LocalSettings.voipPath = phone.Program("phone") + " --call \"sip:NR_TEL@pbx\"";
    LocalSettings.voipHangUpPath = phone.Program("hangup") + " --all";

    wxString error;
    EXPECT_TRUE(DialPhoneNumber("+48 600 100 200", &error));
    EXPECT_EQ(phone.Calls(2), "hangup:[--all]\nphone:[--call][sip:+48600100200@pbx]\n");
    EXPECT_TRUE(error.empty());

    // A number that is no number starts nothing, not even the hang-up.
    EXPECT_FALSE(DialPhoneNumber("123; touch " + phone.dir + "/x", &error));
    EXPECT_NE(error.Find("Niepoprawny numer telefonu"), wxNOT_FOUND);
    wxMilliSleep(100);
    EXPECT_EQ(phone.Calls(2), "hangup:[--all]\nphone:[--call][sip:+48600100200@pbx]\n");
    EXPECT_FALSE(wxFileExists(phone.dir + "/x"));
}

TEST(SoftphoneCallTest, AProgramThatDoesNotStartIsNamed)
{
    StandInPhone phone;
    LocalSettings.voipPath = phone.dir + "/missing-phone NR_TEL";
    LocalSettings.voipHangUpPath = "";
    wxString error;
    EXPECT_FALSE(DialPhoneNumber("600100200", &error));
    EXPECT_NE(error.Find(phone.dir + "/missing-phone"), wxNOT_FOUND) << error;
    EXPECT_EQ(SoftphoneProgram(), phone.dir + "/missing-phone");
}

TEST(SoftphoneCallTest, WithoutALineTheSystemDialsASipAddress)
{
    StandInPhone phone;
    phone.Program("xdg-open");
    LocalSettings.voipPath = "";
    LocalSettings.voipHangUpPath = "";
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", phone.dir + ":" + path);
    EXPECT_TRUE(DialPhoneNumber("600 100 200"));
    wxSetEnv("PATH", path);
    EXPECT_EQ(phone.Calls(1), "xdg-open:[sip:600100200]\n");
    EXPECT_EQ(SoftphoneProgram(), "xdg-open");
}

// The dialler is judged by how it ends: a failure (xdg-open without a
// handler for sip:, a softphone's error, a crash) makes no call; one still
// running after the check is the call going on.
TEST(SoftphoneCallTest, TheDiallersEndDecidesWhetherACallWasMade)
{
    const struct
    {
        const char* ending;
        bool lineSet;
        bool called;
        const char* told;
    } cases[] = {
        {"exit 0", true, true, ""},
        {"exit 3", true, false, "zakończył pracę z kodem 3"},
        {"kill -9 $$", true, false, "przerwany sygnałem 9"},
        {"exit 4", false, false, "nie ustawiono programu obsługi VOIP"},
        {"exit 0", false, true, ""},
        {"sleep 5", true, true, ""},
    };
    for (const auto& c : cases)
    {
        StandInPhone phone;
        LocalSettings.voipHangUpPath = "";
        wxString path;
        wxGetEnv("PATH", &path);
        if (c.lineSet)
            LocalSettings.voipPath = phone.Program("phone", c.ending) + " NR_TEL";
        else
        {
            phone.Program("xdg-open", c.ending);
            LocalSettings.voipPath = "";
            wxSetEnv("PATH", phone.dir + ":" + path);
        }
        wxString error;
        const wxLongLong started = wxGetLocalTimeMillis();
        EXPECT_EQ(DialPhoneNumber("600100200", &error), c.called) << c.ending;
        wxSetEnv("PATH", path);
        // Never longer than the check, whatever the program does.
        EXPECT_LT((wxGetLocalTimeMillis() - started).ToLong(), 5000) << c.ending;
        EXPECT_NE(error.Find(wxString::FromUTF8(c.told)), wxNOT_FOUND) << error;
        EXPECT_EQ(error.empty(), c.called) << error;
    }
}
} // namespace szk
