/*
 * Drives szk::TImageWindow without a user. Images go in through files, SetImage or a byte string,
 * while mouse and scroll events are built by hand and given straight to the window's event
 * handler, so each effect is there when the call returns. The checks then read back the source
 * image, the view size, the displayed image and the selection. A fresh frame and window serve each
 * test.
 */
#include "core/ProgramTempFolder.h"
#include "lists/TImageWindow.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/mstream.h>

namespace
{
class ImageWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "img", wxDefaultPosition, wxSize(700, 600));
        window = new szk::TImageWindow(frame);
        frame->Show();
        frame->Layout();
    }
    void TearDown() override
    {
        // Destroy on a top-level window only queues it for deletion. The idle pass carries the
        // deletion out, so no window lives on into the next test.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Needs the PNG handler to be registered with wxImage. The caller removes the file.
    wxString WritePng(int width, int height)
    {
        const wxString path = szk::ProgramTempFile("t", "png");
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 200, 30, 30);
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }
    // Sends a press and one motion but no release. m_leftDown is set by hand because a built event
    // doesn't read the real button state.
    void Drag(wxPoint from, wxPoint to)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(from);
        down.m_leftDown = true;
        window->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(to);
        move.m_leftDown = true;
        window->GetEventHandler()->ProcessEvent(move);
    }

    // The window is a child of the frame and is deleted with it.
    wxFrame* frame = nullptr;
    szk::TImageWindow* window = nullptr;
};
} // namespace

TEST_F(ImageWindowTest, LoadWidthNormalisesFiles)
{
    window->SetLoadWidth(1024);
    window->ResetViewSize();
    struct Case
    {
        int width, height, expectedHeight;
    } cases[] = {{2480, 3508, 1448}, {800, 600, 768}};
    // The width always becomes 1024 and the height follows: 3508 * 1024 / 2480 = 1448.46, cut to
    // 1448. The 800 x 600 image is enlarged, 600 * 1.28 = 768.
    for (const Case& one : cases)
    {
        const wxString path = WritePng(one.width, one.height);
        window->LoadFile(path);
        EXPECT_EQ(window->GetSourceImage().GetSize(), wxSize(1024, one.expectedHeight));
        wxRemoveFile(path);
    }
    // An empty path and an unreadable file leave the image.
    window->LoadFile(wxString());
    EXPECT_EQ(window->GetSourceImage().GetWidth(), 1024);
    {
        // wxImage logs an error for a file it can't open. The log is muted for this block so that
        // no message appears.
        wxLogNull quiet;
        window->LoadFile("/nonexistent/x.png");
    }
    EXPECT_TRUE(window->HasImage());
}

TEST_F(ImageWindowTest, ZoomStepsAndKeepProportions)
{
    window->SetImage(wxImage(2000, 1000));
    window->ShowFullSize();
    EXPECT_EQ(window->GetViewSize(), wxSize(2000, 1000));
    // A view of 0 x 0 shows nothing until it is reset.
    szk::TImageWindow unset(frame);
    unset.SetImage(wxImage(20, 20));
    EXPECT_FALSE(unset.HasImage());
    unset.ShowFullSize();
    EXPECT_TRUE(unset.HasImage());

    szk::TImageWindow fixed(frame);
    fixed.SetImage(wxImage(1000, 1000));
    fixed.ShowFullSize();
    // Without keep proportions the two sides scale apart, so the height stays at 1000 here.
    for (int i = 0; i < 2; ++i)
        fixed.ShrinkWidth();
    // 1000 / 1.2 / 1.2 = 694
    EXPECT_EQ(fixed.GetViewSize(), wxSize(694, 1000));
    fixed.StretchHeight();
    EXPECT_EQ(fixed.GetViewSize(), wxSize(694, 1200));

    // 500 x 400 in and out.
    szk::TImageWindow steps(frame);
    steps.SetImage(wxImage(500, 400));
    steps.ShowFullSize();
    steps.ZoomIn();
    EXPECT_EQ(steps.GetViewSize(), wxSize(600, 480));
    // Back to 500 x 400, so that zooming out starts from the source size. 500 / 1.2 = 416.67 gives
    // 416: sizes are cut, not rounded.
    steps.ShowFullSize();
    steps.ZoomOut();
    EXPECT_EQ(steps.GetViewSize(), wxSize(416, 333));
    EXPECT_EQ(steps.GetDisplayedImage().GetSize(), wxSize(416, 333));

    // Keep proportions: the longer side takes the view width.
    szk::TImageWindow keep(frame, wxID_ANY, wxDefaultPosition, wxSize(800, 600));
    keep.SetKeepProportions(true);
    keep.SetImage(wxImage(800, 800));
    keep.ShowFullSize();
    keep.SetImage(wxImage(2000, 1000));
    EXPECT_EQ(keep.GetDisplayedImage().GetSize(), wxSize(800, 400));
    keep.SetImage(wxImage(1000, 2000));
    EXPECT_EQ(keep.GetDisplayedImage().GetSize(), wxSize(400, 800));
    // The narrower image is centred. The offset stops at 0 when the client area is under 400 wide.
    EXPECT_EQ(keep.GetHorizontalOffset(), std::max(0, (keep.GetClientSize().GetWidth() - 400) / 2));
    // A tall page stops growing on zoom in once the view passes 1.2 times its width.
    const wxSize before = keep.GetDisplayedImage().GetSize();
    keep.ZoomIn();
    EXPECT_EQ(keep.GetDisplayedImage().GetSize(), before);
}

TEST_F(ImageWindowTest, FrameDragCropAndScroll)
{
    window->SetImage(wxImage(300, 200));
    window->ShowFullSize();
    // This drag goes down but ends 20 to the left of its start, which gives no rubber band.
    Drag({50, 40}, {30, 90});
    EXPECT_TRUE(window->GetRubberBand().IsEmpty());
    // The selection may reach past the 300 x 200 image, but the crop is cut to it: 300 - 10 = 290
    // and 200 - 10 = 190.
    Drag({10, 10}, {410, 310});
    EXPECT_EQ(window->GetSelection(), wxRect(10, 10, 400, 300));
    EXPECT_EQ(window->GetCropImage().GetSize(), wxSize(290, 190));

    // Scrolling drops the rubber band, and without one there is nothing to crop.
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    window->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_TRUE(window->GetRubberBand().IsEmpty());
    EXPECT_FALSE(window->GetCropImage().IsOk());
}

TEST_F(ImageWindowTest, BytesRoundTripAsGreyPng)
{
    window->SetImageFormat(wxBITMAP_TYPE_PNG);
    wxImage colour(40, 30);
    colour.SetRGB(wxRect(0, 0, 40, 30), 250, 10, 10);
    window->SetImage(colour);
    const std::string bytes = window->SaveToBytes();
    ASSERT_FALSE(bytes.empty());
    // Colour type 0 (grey) and 8 bits per sample in the PNG header.
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 0);

    szk::TImageWindow other(frame);
    other.SetImageFormat(wxBITMAP_TYPE_PNG);
    other.SetImage(wxImage(40, 30));
    other.ShowFullSize();
    other.LoadFromBytes(bytes);
    ASSERT_TRUE(other.HasImage());
    EXPECT_EQ(other.GetSourceImage().GetSize(), wxSize(40, 30));
    // The grey sample equals the red of the source pixel, 250. A weighted brightness of (250, 10,
    // 10) would be about 82.
    EXPECT_EQ(other.GetSourceImage().GetGreen(5, 5), 250);

    // Unreadable bytes discard the image, whereas LoadFile on an unreadable file keeps it.
    other.LoadFromBytes("garbage");
    EXPECT_FALSE(other.HasImage());
    EXPECT_FALSE(other.GetSourceImage().IsOk());
}
