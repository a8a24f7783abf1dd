/*
 * Exercises a PDF viewer panel with small documents built in memory, so no sample file is needed.
 * MakePdf returns the bytes, the fixture writes a three-page document to a temporary file, and the
 * tests load that file or their own bytes as Base64. File name, zoom and load results are read
 * from the panel, page number and rendered image from its page control. Menu and key events go
 * straight to the event handlers, so their effect can be checked on the next line.
 */
#include "core/ProgramTempFolder.h"
#include "core/TextHelpers.h"
#include "lists/TPPdf.h"
#include "lists/TPdfToolbar.h"
#include "lists/wxPdfCtrl.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>

namespace
{
// A PDF of the given pages, each a black square on a 200 x 100 point page.
std::string MakePdf(int pages)
{
    // An object's number is its place in this list plus one, so the order of pushing matters: 1 is
    // the catalog, 2 the page tree, and page i takes 3 + 2i with its content at 4 + 2i. Three
    // pages give the kids 3, 5 and 7 and eight objects in all.
    std::vector<std::string> objects;
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    const std::string content = "0 0 0 rg 20 20 60 60 re f";
    for (int i = 0; i < pages; ++i)
    {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents " +
                          std::to_string(4 + 2 * i) + " 0 R >>");
        // Length counts the stream's own bytes, 25 here, without the line ends around them.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "\nendstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        // Taken before the object is appended, because the cross-reference table must point at its
        // first byte. Object 1 starts at 9, just after the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table has one entry more than there are objects, as entry 0 is the head of the free
    // list.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char line[32];
        // Each entry must be exactly 20 bytes long, hence the padded offset and the space before
        // the line end; 32 bytes hold it with its terminator.
        snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Looks for one pixel with red, green and blue all below 64, so near-black from smoothing counts
// too. The image must be valid, since its data is read unchecked, three bytes to a pixel.
bool HasDarkPixel(const wxImage& image)
{
    const unsigned char* data = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        if (data[3 * i] < 64 && data[3 * i + 1] < 64 && data[3 * i + 2] < 64)
            return true;
    return false;
}

class PdfViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "pdf", wxDefaultPosition, wxSize(600, 500));
        panel = new szk::TPPdf(frame);
        frame->Show();
        frame->Layout();
        file = szk::ProgramTempFile("test", "pdf");
        szk::WriteStringToFile(file, MakePdf(3));
    }
    void TearDown() override
    {
        // Destroying a frame only schedules its deletion; the idle pass carries it out, so the
        // panel is gone before its file is removed.
        frame->Destroy();
        wxTheApp->ProcessIdle();
        wxRemoveFile(file);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    szk::TPPdf* panel = nullptr;
    wxString file;
};
} // namespace

TEST_F(PdfViewerTest, LoadsPagesAndRendersThem)
{
    EXPECT_FALSE(panel->HasDocument());
    ASSERT_TRUE(panel->LoadFile(file));
    EXPECT_TRUE(panel->HasDocument());
    EXPECT_EQ(panel->GetFileName(), file);
    szk::wxPdfCtrl* ctrl = panel->GetPdfCtrl();
    EXPECT_EQ(ctrl->GetPageCount(), 3);
    EXPECT_EQ(ctrl->GetCurrentPage(), 0);
    ASSERT_TRUE(ctrl->GetPageImage().IsOk());
    EXPECT_TRUE(HasDarkPixel(ctrl->GetPageImage()));

    // At 72 dots per inch a point is a pixel, so the 200 x 100 point page gives an image of that
    // size.
    const wxImage page = ctrl->RenderPage(1, 72);
    EXPECT_EQ(page.GetSize(), wxSize(200, 100));
    EXPECT_TRUE(HasDarkPixel(page));
    // The square leaves the corner white.
    EXPECT_EQ(page.GetRed(199, 0), 255);

    EXPECT_TRUE(ctrl->SetCurrentPage(2));
    EXPECT_EQ(ctrl->GetCurrentPage(), 2);
    // Pages count from zero, so 3 is just past the end; a refused page leaves the current one in
    // place.
    EXPECT_FALSE(ctrl->SetCurrentPage(3));
    EXPECT_FALSE(ctrl->SetCurrentPage(-1));
    EXPECT_EQ(ctrl->GetCurrentPage(), 2);
    EXPECT_FALSE(ctrl->RenderPage(3, 72).IsOk());
}

TEST_F(PdfViewerTest, PageKeysTurnPages)
{
    ASSERT_TRUE(panel->LoadFile(file));
    szk::wxPdfCtrl* ctrl = panel->GetPdfCtrl();
    auto press = [ctrl](int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        ctrl->GetEventHandler()->ProcessEvent(event);
    };
    press(WXK_PAGEDOWN);
    EXPECT_EQ(ctrl->GetCurrentPage(), 1);
    press(WXK_END);
    EXPECT_EQ(ctrl->GetCurrentPage(), 2);
    press(WXK_PAGEDOWN);
    EXPECT_EQ(ctrl->GetCurrentPage(), 2);
    press(WXK_PAGEUP);
    EXPECT_EQ(ctrl->GetCurrentPage(), 1);
    press(WXK_HOME);
    EXPECT_EQ(ctrl->GetCurrentPage(), 0);
}

TEST_F(PdfViewerTest, ZoomStepsAndFit)
{
    ASSERT_TRUE(panel->LoadFile(file));
    szk::wxPdfCtrl* ctrl = panel->GetPdfCtrl();
    EXPECT_TRUE(ctrl->IsFitting());

    // The first step in leaves fitting and lands on 100; the steps after it move by 10.
    Command(szk::PdfToolZoomIn);
    EXPECT_EQ(panel->GetZoom(), 100);
    EXPECT_EQ(ctrl->GetZoom(), 100);
    const int width100 = ctrl->GetPageImage().GetWidth();
    Command(szk::PdfToolZoomIn);
    EXPECT_EQ(panel->GetZoom(), 110);
    EXPECT_GT(ctrl->GetPageImage().GetWidth(), width100);

    // A panel with no zoom chosen yet steps out to 50. Being a local, it leaves the frame's
    // children before TearDown destroys the frame.
    szk::TPPdf fresh(frame);
    wxCommandEvent out(wxEVT_MENU, szk::PdfToolZoomOut);
    fresh.GetEventHandler()->ProcessEvent(out);
    EXPECT_EQ(fresh.GetZoom(), 50);

    // From 10 down to 0, which the control ignores; the next step starts at 50.
    for (int i = 0; i < 10; ++i)
        Command(szk::PdfToolZoomOut);
    EXPECT_EQ(panel->GetZoom(), 10);
    const int width10 = ctrl->GetPageImage().GetWidth();
    Command(szk::PdfToolZoomOut);
    EXPECT_EQ(panel->GetZoom(), 0);
    EXPECT_EQ(ctrl->GetPageImage().GetWidth(), width10);
    Command(szk::PdfToolZoomOut);
    EXPECT_EQ(panel->GetZoom(), 50);

    Command(szk::PdfToolFit);
    EXPECT_TRUE(ctrl->IsFitting());
    const int client = ctrl->GetClientSize().GetWidth();
    // The width can only be compared once the window has been given a size.
    if (client > 0)
    {
        EXPECT_NEAR(ctrl->GetPageImage().GetWidth(), client, 2);
    }
}

TEST_F(PdfViewerTest, FailedLoadKeepsTheDocument)
{
    const wxString junk = szk::ProgramTempFile("junk", "pdf");
    szk::WriteStringToFile(junk, std::string("not a pdf"));
    EXPECT_FALSE(panel->LoadFile(junk));
    EXPECT_FALSE(panel->LoadFile(wxString()));
    EXPECT_FALSE(panel->HasDocument());
    ASSERT_TRUE(panel->LoadFile(file));
    EXPECT_FALSE(panel->LoadFile(junk));
    EXPECT_EQ(panel->GetFileName(), file);
    EXPECT_EQ(panel->GetPdfCtrl()->GetPageCount(), 3);
    wxRemoveFile(junk);
}

TEST_F(PdfViewerTest, Base64RoundTripUsesOnePrivateTempFile)
{
    const std::string bytes = MakePdf(2);
    const wxString text = szk::Base64Encode(bytes);
    ASSERT_TRUE(panel->LoadFromBase64(text));
    const wxString temp = panel->GetTempFile();
    EXPECT_TRUE(temp.StartsWith(szk::ProgramTempFolder()));
    EXPECT_TRUE(wxFileName(temp).GetFullName().StartsWith("dok"));
    EXPECT_EQ(wxFileName(temp).GetExt(), "pdf");
    EXPECT_EQ(panel->GetBase64(), text);
    EXPECT_EQ(panel->GetPdfCtrl()->GetPageCount(), 2);

    // The path stays the same while the page count goes from 2 to 3, so the one file is rewritten.
    ASSERT_TRUE(panel->LoadFromBase64(szk::Base64Encode(MakePdf(3))));
    EXPECT_EQ(panel->GetTempFile(), temp);
    EXPECT_EQ(panel->GetPdfCtrl()->GetPageCount(), 3);

    // The folder is the user's only, and the file goes with the panel.
    wxStructStat info;
    ASSERT_EQ(wxStat(szk::ProgramTempFolder(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A child window is deleted at once, unlike a frame, so the file can be checked on the next
    // line.
    panel->Destroy();
    EXPECT_FALSE(wxFileExists(temp));
}
