// The program's exit after a report preview: the preview's private folder of
// temporary files is removed while the toolkit still runs, and the process
// ends with code 0. The check runs the preview in a child copy of this test
// program that ends the way the program does (toolkit clean-up, then the
// static destructors), with a temporary folder of its own.
#include "reports/ReportPreviewFrame.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "tests/support/FullExitChild.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
constexpr const char* kChildVariable = FullExitVariable;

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
    const FullExitResult child = RunFullExitChild("MainWindowTempFolderChild.PreviewThenQuit");
    EXPECT_TRUE(child.exited) << "the child ended by signal " << child.code;
    EXPECT_EQ(0, child.code);
    EXPECT_TRUE(child.leftBehind.empty()) << "left behind: " << child.leftBehind.front();
}
