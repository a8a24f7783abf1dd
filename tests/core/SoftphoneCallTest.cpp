// The softphone's command line: split without a shell, the number one
// argument whatever it holds.
#include "core/SoftphoneCall.h"
#include "core/LocalConfig.h"
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace szk
{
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
        {"phone NR_TEL", "1; rm -rf ~ $(id)", {"phone", "1; rm -rf ~ $(id)"}},
        {"phone \"\"", "1", {"phone", ""}},
        {"", "1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoftphoneArguments(c.line, c.number), c.arguments) << c.line;
}

TEST(SoftphoneCallTest, DiallingHangsUpFirstThenCallsTheNumber)
{
    const wxString dir = wxFileName::CreateTempFileName("szk-phone");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT);
    const wxString script = dir + "/phone", out = dir + "/calls";
    wxFFile(script, "w")
        .Write("#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> \"" + out + "\"; done\necho >> \"" +
               out + "\"\n");
    wxChmod(script, 0700);
    const wxString saved = LocalSettings.voipPath;
    LocalSettings.voipPath = script + " --call NR_TEL";

    EXPECT_TRUE(DialWithSoftphone("600 100; touch " + dir + "/x"));
    wxString calls;
    for (int i = 0; i < 100 && calls.Freq('\n') < 2; ++i)
    {
        wxMilliSleep(20);
        wxFFile file(out);
        if (file.IsOpened())
            file.ReadAll(&calls);
    }
    EXPECT_EQ(calls, "[--call][/hangupall]\n[--call][600 100; touch " + dir + "/x]\n");
    EXPECT_FALSE(wxFileExists(dir + "/x"));

    LocalSettings.voipPath = "";
    EXPECT_FALSE(DialWithSoftphone("600"));
    LocalSettings.voipPath = saved;
    wxDir::Remove(dir, wxPATH_RMDIR_RECURSIVE);
}
} // namespace szk
