// The main window hands a page document (an XML print document) that the
// engine returns for a printout to the report writer: a certificate printed
// from an accounting entry's preview opens in the report's preview frame.
#include "reports/ReportPreviewFrame.h"
#include "reports/myReport.h"
#include "shell/THtmlPrzeglad.h"
#include "shell/TMain.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/ScriptedEngine.h"
#include "tests/support/TempConfigStore.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/testing.h>

using namespace szk;
using namespace szk::test;

namespace
{
// KONIEC_STRONY splits the document into two pages, the count the test expects. The title stands
// on the first and the barcode, its only image, on the second. The text is UTF-8 and must go
// through FromUTF8.
const char kCertificate[] =
    "<DOKUMENT><STRONA rozmiar='A4'/><RAPORT><FONT typ='ROMAN' rozmiar='14' waga='BOLD'/>"
    "<POLE x='20' y='30' s='150'>Zaświadczenie</POLE><KONIEC_STRONY/>"
    "<POLE x='20' y='30' s='150'>Kwota 250,00 zł</POLE>"
    "<KOD_KRESKOWY x='20' y='50' s='60' w='20'>KP152026</KOD_KRESKOWY></RAPORT></DOKUMENT>";

// The engine here serves two linked answers: an entry's preview page with a print link, and the
// certificate document which that link leads to.
class MainWindowReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config.Open();
        main = new TMain(nullptr, wxID_ANY);
        wxTheApp->SetTopWindow(main);
        main->Show();
        engine.SetResponder(
            [](const wxString& request)
            {
                const wxString command = request.Mid(request.Find("?>") + 2);
                // The href is the one the test clicks in the preview, so the two must stay the
                // same.
                if (command.StartsWith("<DEKRET_HDANE "))
                    return OkData("<![CDATA[<html><body>Dekret nr 9 <a href=\"WYDRUK?ID_OPERACJA=15\">"
                                  "Wydruk</a></body></html>]]>");
                if (command.StartsWith("<ZASWIADCZENIE "))
                    return OkData("<![CDATA[" + wxString::FromUTF8(kCertificate) + "]]>");
                return OkAnswer();
            });
    }
    void TearDown() override
    {
        main->SetCloseMode(2);
        // Destroy only queues a top-level window for deletion. The idle pass below deletes it,
        // while the configuration is still open.
        main->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxTheApp->ProcessIdle();
        config.Close();
    }

    // Frames already closed but still waiting for deletion are skipped, so null means that no live
    // preview is left.
    static ReportPreviewFrame* FindPreview()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<ReportPreviewFrame*>(window))
                if (!frame->IsBeingDeleted())
                    return frame;
        return nullptr;
    }

    test::TempConfigStore config;
    TMain* main = nullptr;
    ScriptedEngine engine;
    // Initialised from engine, so it must be declared after it; it is also destroyed first.
    ScopedMainEngine scope{engine};
};
} // namespace

TEST_F(MainWindowReportTest, CertificateDocumentOpensInTheReportPreview)
{
    // OpenLink blocks while the preview is modal, so the link is clicked from inside the answer.
    // The report frame is looked for only after the preview has closed.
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
    ReportPreviewFrame* frame = FindPreview();
    ASSERT_NE(frame, nullptr);
    auto* report = dynamic_cast<myReport*>(frame->GetWriter());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetPageCount(), 2);
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("Podgląd wydruku"));
    // The certificate's text is in the report; a barcode made in process.
    bool titled = false, coded = false;
    for (const auto& object : report->GetHeaderObjects())
    {
        titled = titled || object->GetText() == wxString::FromUTF8("Zaświadczenie");
        // The document has no picture element, so an object with an image can only come from the
        // barcode.
        coded = coded || object->HasImage();
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(coded);

    // Closing the preview finishes and removes the report file and the report.
    frame->Close(true);
    // Lets the pending deletion of the closed frame run before the last check.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(FindPreview(), nullptr);
}
