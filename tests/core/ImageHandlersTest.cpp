/*
 * Compares the image handlers that AddImageHandlers registers with those of
 * wxInitAllImageHandlers, then sends a small picture through TIFF and PNG in memory. The handler
 * list is global to wxImage, so the test empties it before each registration, and the fixture puts
 * the toolkit's full set back for the tests that follow.
 */
#include "core/ImageHandlers.h"
#include <gtest/gtest.h>
#include <vector>
#include <wx/image.h>
#include <wx/mstream.h>

using namespace szk;

namespace
{
struct ImageHandlersShown
{
    wxString name, extension, mime;
    wxBitmapType type;
    bool operator==(const ImageHandlersShown&) const = default;
};

// Copies the values out of the handlers, because CleanUpHandlers deletes the handlers themselves
// before the two lists are compared.
std::vector<ImageHandlersShown> ImageHandlersNow()
{
    std::vector<ImageHandlersShown> shown;
    for (const wxObject* object : wxImage::GetHandlers())
    {
        const auto* handler = static_cast<const wxImageHandler*>(object);
        shown.push_back(
            {handler->GetName(), handler->GetExtension(), handler->GetMimeType(), handler->GetType()});
    }
    return shown;
}

class ImageHandlersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        wxImage::CleanUpHandlers();
        wxInitAllImageHandlers();
    }
};

// The same handlers as the toolkit's own set, in its order; a TIFF is read
// and written through its stand-in as through the toolkit's handler.
TEST_F(ImageHandlersTest, SameHandlersAsTheToolkitsAndTiffReadAndWritten)
{
    wxImage::CleanUpHandlers();
    wxInitAllImageHandlers();
    const std::vector<ImageHandlersShown> toolkit = ImageHandlersNow();
    wxImage::CleanUpHandlers();
    AddImageHandlers();
    EXPECT_EQ(toolkit, ImageHandlersNow());
    EXPECT_NE(nullptr, wxImage::FindHandler("tiff", wxBITMAP_TYPE_ANY));

    wxImage picture(7, 5);
    picture.SetRGB(wxRect(1, 1, 3, 2), 200, 30, 90);
    wxMemoryOutputStream tiff;
    ASSERT_TRUE(picture.SaveFile(tiff, wxBITMAP_TYPE_TIFF));
    wxMemoryOutputStream png;
    ASSERT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));

    wxMemoryInputStream tiffIn(tiff);
    // CanRead and GetImageCount put the stream back where it stood, so LoadFile below still starts
    // at the first byte.
    EXPECT_TRUE(wxImage::FindHandler(wxBITMAP_TYPE_TIFF)->CanRead(tiffIn));
    EXPECT_EQ(1, wxImage::GetImageCount(tiffIn, wxBITMAP_TYPE_TIFF));
    wxImage read;
    ASSERT_TRUE(read.LoadFile(tiffIn, wxBITMAP_TYPE_ANY));
    ASSERT_EQ(picture.GetSize(), read.GetSize());
    // Three bytes a pixel without padding: 7 * 5 * 3 = 105 bytes.
    EXPECT_EQ(0, memcmp(picture.GetData(), read.GetData(), 7 * 5 * 3));

    wxMemoryInputStream pngIn(png);
    // With wxBITMAP_TYPE_ANY the handlers are asked in turn, so one that claimed foreign data
    // would spoil the loading of other formats.
    EXPECT_FALSE(wxImage::FindHandler(wxBITMAP_TYPE_TIFF)->CanRead(pngIn));
    ASSERT_TRUE(read.LoadFile(pngIn, wxBITMAP_TYPE_ANY));
    EXPECT_EQ(wxSize(7, 5), read.GetSize());
}
} // namespace
