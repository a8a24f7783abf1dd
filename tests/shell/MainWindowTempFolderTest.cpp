// The program's exit after a report preview: the preview's private folder of
// temporary files is removed while the toolkit still runs, and the process
// ends with code 0. The check runs the preview in a child copy of this test
// program that ends the way the program does (toolkit clean-up, then the
// static destructors), with a temporary folder of its own.
#include "reports/ReportPreviewFrame.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>

extern char** environ;

using namespace szk;
using namespace szk::test;

namespace
{
constexpr const char* kChildVariable = "SZK_TEST_FULL_EXIT";

const char kTempCertificate[] = "<DOKUMENT><STRONA rozmiar='A4'/><RAPORT><POLE x='20' y='30' s='150'>"
                                "Zaświadczenie</POLE><KOD_KRESKOWY x='20' y='50' s='60' w='20'>KP152026"
                                "</KOD_KRESKOWY></RAPORT></DOKUMENT>";
} // namespace

// Run only as the child of the test below.
TEST(MainWindowTempFolderChild, PreviewThenQuit)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "run by MainWindowTempFolder.QuitAfterAPreviewLeavesNoFolder";
    TempConfigStore config;
    config.Open();
    ScriptedEngine engine;
    ScopedMainEngine scope{engine};
    engine.SetResponder(
        [](const wxString& request)
        {
            const wxString command = request.Mid(request.Find("?>") + 2);
            if (command.StartsWith("<DEKRET_HDANE "))
                return OkData("<![CDATA[<html><body>Dekret nr 9 <a href=\"WYDRUK?ID_OPERACJA=15\">"
                              "Wydruk</a></body></html>]]>");
            if (command.StartsWith("<ZASWIADCZENIE "))
                return OkData("<![CDATA[" + wxString::FromUTF8(kTempCertificate) + "]]>");
            return OkAnswer();
        });
    auto* main = new TMain(nullptr, wxID_ANY);
    wxTheApp->SetTopWindow(main);
    main->Show();
    wxTEST_DIALOG(EXPECT_TRUE(main->OpenLink("DANE_DEKRETU?ID=9")),
                  ExpectAnswered<THtmlPrzeglad>(
                      [](THtmlPrzeglad* preview)
                      {
                          wxHtmlLinkInfo link("WYDRUK?ID_OPERACJA=15");
                          wxHtmlLinkEvent click(preview->GetView()->GetId(), link);
                          click.SetEventObject(preview->GetView());
                          preview->GetView()->ProcessWindowEvent(click);
                          return wxID_OK;
                      }));
    ReportPreviewFrame* frame = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<ReportPreviewFrame*>(window))
            frame = found;
    ASSERT_NE(frame, nullptr);
    frame->Close(true);
    main->SetCloseMode(2);
    main->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    wxTheApp->ProcessIdle();
    config.Close();
}

TEST(MainWindowTempFolder, QuitAfterAPreviewLeavesNoFolder)
{
    if (std::getenv(kChildVariable))
        GTEST_SKIP() << "the child's own run";
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("szk-exit-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);

    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        if (!std::string(*v).starts_with("TMPDIR=") && !std::string(*v).starts_with(kChildVariable))
            variables.emplace_back(*v);
    variables.push_back("TMPDIR=" + temp.string());
    variables.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=MainWindowTempFolderChild.PreviewThenQuit";
    std::string brief = "--gtest_brief=1";
    char* argv[] = {program.data(), filter.data(), brief.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()));
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));

    EXPECT_TRUE(WIFEXITED(status)) << "the child ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        if (entry.path().filename().string().starts_with("szk"))
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << "left behind: " << (left.empty() ? std::string() : left.front());
    std::filesystem::remove_all(temp);
}
