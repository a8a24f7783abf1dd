/*
 * Drives the image panel, the combined image and PDF panel and the helpers for printing and file
 * filters, mostly in a real frame. An image goes in from a file, from base64 text or straight into
 * the image window, and is read back as pixels, sizes or text. The combined panel shows one of its
 * two viewers by mode, and opening a file switches it. Menu commands are processed directly and
 * the expected message boxes are answered by the test, so nothing waits for a user.
 */
#include "core/PrinterSettings.h"
#include "core/PrintoutViewerHook.h"
#include "core/ProgramTempFolder.h"
#include "core/TextHelpers.h"
#include "lists/TImageWindow.h"
#include "lists/TPIToolbar.h"
#include "lists/TPImage.h"
#include "lists/TPImgPdf.h"
#include "lists/TPPdf.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
const char ImagePanelTestPdf[] = "%PDF-1.4\n"
                                 "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                 "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                                 "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>\nendobj\n"
                                 "trailer\n<< /Root 1 0 R >>\n%%EOF\n";

class ImagePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "img", wxDefaultPosition, wxSize(700, 600));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroy just schedules the frame for deletion; the idle pass carries it out, so the
        // windows do not live on into the next test.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Processed, not queued: the handler has finished when this returns, so results can be read at
    // once.
    static void Command(wxWindow* window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        window->GetEventHandler()->ProcessEvent(event);
    }
    wxFrame* frame = nullptr;
};
} // namespace

TEST(ImagePanelPrint, SizeAndPage)
{
    // The sizes fit into 693 by 980 with the shape kept and fractions cut: 1024x1448 gives 693
    // wide and 1448*693/1024 = 979 high. For 500x1200 that way would give 1663 high, so the height
    // is held at 980 and the width is 500*980/1200 = 408. The 0 in the third case is no real
    // height: PrintHtml then writes a width of 100% and no pixel size.
    struct Case
    {
        wxSize image, print;
    } cases[] = {
        {{1024, 1448}, {693, 979}},
        {{500, 1200}, {408, 980}},
        {{600, 400}, {693, 0}},
        {{2000, 4000}, {490, 980}},
    };
    for (const Case& one : cases)
        EXPECT_EQ(szk::TPImage::PrintSize(one.image), one.print) << one.image.x << "x" << one.image.y;

    const wxString sized = szk::TPImage::PrintHtml("/tmp/a.png", {693, 979});
    EXPECT_NE(sized.Find("<img SRC=\"/tmp/a.png\" border=0 width=693 height=979>"), wxNOT_FOUND);
    const wxString whole = szk::TPImage::PrintHtml("/tmp/a.png", {693, 0});
    EXPECT_NE(whole.Find("width=\"100%\" >"), wxNOT_FOUND);
}

TEST_F(ImagePanelTest, Base64IsGreyPngAndEmptyImagesAreRefused)
{
    auto* panel = new szk::TPImage(frame);
    frame->Layout();
    EXPECT_EQ(panel->GetImageBase64(), wxString());
    wxTEST_DIALOG(Command(panel, szk::ImageCmdPrint),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Rysunek nie jest określony"));
    wxTEST_DIALOG(Command(panel, szk::ImageCmdSaveFrame),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Kadr nie jest określony"));

    panel->ResetViewSize();
    wxImage colour(30, 20);
    // Red, green and blue all differ, so the grey shows where it came from: the value read back
    // below is 120, the red one, not the mean of 125.
    colour.SetRGB(wxRect(0, 0, 30, 20), 120, 0, 255);
    panel->GetImageWindow()->SetImage(colour);
    ASSERT_TRUE(panel->HasImage());
    const wxString text = panel->GetImageBase64();
    const std::string bytes = szk::Base64Decode(text);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Offset 25 is the colour type in a PNG header: before it come 8 bytes of signature, 8 of
    // chunk length and name, 8 of width and height and 1 of bit depth.
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 0); // grey

    auto* other = new szk::TPImage(frame);
    other->ResetViewSize();
    other->SetImageBase64(text);
    EXPECT_EQ(other->GetImageWindow()->GetSourceImage().GetSize(), wxSize(30, 20));
    EXPECT_EQ(other->GetImageWindow()->GetSourceImage().GetBlue(1, 1), 120);
}

TEST_F(ImagePanelTest, ImageOrPdfFollowsItsMode)
{
    auto* owner = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    auto* panel = new szk::TPImgPdf(owner, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    EXPECT_EQ(panel->GetMode(), 0);
    EXPECT_TRUE(panel->GetImagePanel()->IsShown());
    EXPECT_FALSE(panel->GetPdfViewer()->IsShown());
    panel->FitToWindow();
    panel->SetRecordId(17);

    const wxString pdf = szk::ProgramTempFile("skan", "Pdf");
    szk::WriteStringToFile(pdf, ImagePanelTestPdf);
    // Opening a document makes the owner one pixel wider and taller, so the size is kept for
    // comparison.
    const wxSize before = owner->GetSize();
    ASSERT_TRUE(panel->OpenFile(pdf));
    EXPECT_EQ(panel->GetMode(), 1);
    EXPECT_TRUE(panel->GetPdfViewer()->IsShown());
    EXPECT_FALSE(panel->GetImagePanel()->IsShown());
    EXPECT_EQ(owner->GetSize(), wxSize(before.x + 1, before.y + 1));
    // The 17 belongs to the image mode: it reads as 0 while a PDF is shown and returns with the
    // next image.
    EXPECT_EQ(panel->GetRecordId(), 0);
    EXPECT_TRUE(panel->HasDocument());
    EXPECT_EQ(szk::Base64Decode(panel->GetDocumentBase64()), std::string(ImagePanelTestPdf));
    panel->FitToWindow(); // nothing in PDF mode

    // A file that cannot be read keeps the mode and document.
    {
        wxLogNull quiet;
        EXPECT_FALSE(panel->OpenFile("/nonexistent/skan.png"));
    }
    EXPECT_EQ(panel->GetMode(), 1);

    const wxString png = szk::ProgramTempFile("skan", "png");
    wxImage(50, 40).SaveFile(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(panel->OpenFile(png));
    EXPECT_EQ(panel->GetMode(), 0);
    EXPECT_EQ(panel->GetRecordId(), 17);
    // The file is 50 wide; loading brought it to 1024.
    EXPECT_EQ(panel->GetImagePanel()->GetImageWindow()->GetSourceImage().GetWidth(), 1024);

    // The owner sets the mode before the document.
    panel->SetMode(1);
    panel->SetDocumentBase64(szk::Base64Encode(std::string(ImagePanelTestPdf)));
    EXPECT_TRUE(panel->HasDocument());
    // One pixel came from the first PDF and two more from the steps since.
    EXPECT_EQ(owner->GetSize(), wxSize(before.x + 3, before.y + 3));
    wxRemoveFile(pdf);
    wxRemoveFile(png);
}

TEST_F(ImagePanelTest, PrintGoesToTheViewerWithTheImagesPageSettings)
{
    auto* panel = new szk::TPImage(frame);
    frame->Layout();
    panel->ResetViewSize();
    wxImage colour(30, 20);
    colour.SetRGB(wxRect(0, 0, 30, 20), 120, 0, 255);
    panel->GetImageWindow()->SetImage(colour);
    ASSERT_TRUE(panel->HasImage());

    int shown = 0;
    wxString html;
    szk::PrinterSettings settings;
    // Takes the viewer's place. The lambda holds references to locals of this test, so the hook is
    // cleared right after the command, before they go out of scope.
    szk::PrintoutSettingsViewerHook().Set(
        [&](wxWindow* parent, const wxString& text, const szk::PrinterSettings& given)
        {
            ++shown;
            EXPECT_EQ(parent, panel);
            html = text;
            settings = given;
        });
    Command(panel, szk::ImageCmdPrint);
    szk::PrintoutSettingsViewerHook().Set(nullptr);
    ASSERT_EQ(shown, 1);
    EXPECT_NE(html.Find("<img SRC=\""), wxNOT_FOUND);
    EXPECT_EQ(settings.PAPID, 3);
    EXPECT_EQ(settings.ILOSCKOP, 1);
    EXPECT_EQ(settings.ML, 10);
    EXPECT_EQ(settings.MD, 20);
}

// A scan fitted before its page had a size grows with the page; a zoom keeps
// its own size.
TEST_F(ImagePanelTest, FittedScanFollowsThePageUntilZoomed)
{
    auto* owner = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(700, 600));
    auto* panel = new szk::TPImgPdf(owner, wxID_ANY, wxDefaultPosition, wxSize(60, 80));
    panel->FitToWindow();
    panel->SetKeepProportions(true);
    const wxString png = szk::ProgramTempFile("skan", "png");
    wxImage(50, 40).SaveFile(png, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(panel->OpenFile(png));
    szk::TImageWindow* window = panel->GetImagePanel()->GetImageWindow();
    const int small = window->GetDisplayedImage().GetWidth();
    // The layouts are run by hand, outer panel first, because the new size must reach the image
    // window before its width is read.
    panel->SetSize(500, 400);
    panel->Layout();
    panel->GetImagePanel()->Layout();
    const int fitted = window->GetDisplayedImage().GetWidth();
    EXPECT_GT(fitted, small);
    EXPECT_EQ(fitted, window->GetClientSize().GetWidth());
    // The zoom ends the fitting: the page then grows to 600 but the image keeps its zoomed width.
    Command(panel->GetImagePanel(), szk::ImageCmdZoomIn);
    const int zoomed = window->GetDisplayedImage().GetWidth();
    EXPECT_GT(zoomed, fitted);
    panel->SetSize(600, 450);
    panel->Layout();
    panel->GetImagePanel()->Layout();
    EXPECT_EQ(window->GetDisplayedImage().GetWidth(), zoomed);
    wxRemoveFile(png);
}

// Each filter is caption and patterns in pairs, nothing after the last one.
TEST_F(ImagePanelTest, FileFiltersArePairsWithoutATrailingSeparator)
{
    for (const wxString& filter :
         {szk::TPImage::OpenFilter(true), szk::TPImage::OpenFilter(false), szk::TPImage::SaveFilter()})
    {
        EXPECT_FALSE(filter.EndsWith("|")) << filter;
        // A list of n pairs needs 2n - 1 bars, an odd number: two filters have three bars, and (3
        // + 1) / 2 = 2.
        EXPECT_EQ(filter.Freq('|') % 2, 1u) << filter;
        wxArrayString captions, patterns;
        EXPECT_EQ(wxParseCommonDialogsFilter(filter, captions, patterns), int(filter.Freq('|') + 1) / 2)
            << filter;
    }
    EXPECT_TRUE(szk::TPImage::OpenFilter(true).Contains("*.pdf"));
    EXPECT_FALSE(szk::TPImage::OpenFilter(false).Contains("*.pdf"));
}
