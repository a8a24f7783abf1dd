/*
 * Runs ThemeIconCache against a file in a temporary folder, with a counting picture maker in place
 * of real theme icons, so that a test can tell pictures read from the file from pictures made
 * again. The fixture gives each test a fresh path and a zeroed counter, and caches built one after
 * another on the same path hand their pictures on through that file. The last two tests compare
 * CurrentStamp before and after changes below the default GTK icon theme's search path, which they
 * extend and do not put back.
 */
#include "core/ThemeIconCache.h"
#include "core/ProgramTempFolder.h"
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <iterator>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

using namespace szk;

namespace
{
// Calls of MakePicture since the last reset. It also grows when a test calls MakePicture itself to
// get a picture to compare with.
int made = 0;

// A picture of its own for each id: with alpha, with a mask, or none at all.
wxBitmap MakePicture(const wxString& id, const wxSize& size)
{
    ++made;
    if (id == "none")
        return wxBitmap();
    wxImage image(size);
    // Red carries the length of the id: pixel (1, 0) has red 7 + 5 = 12 for "plain" and 7 + 6 = 13
    // for "masked", so these two would not compare equal if they were swapped.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7 + id.length()),
                         static_cast<unsigned char>(y * 5), static_cast<unsigned char>(x ^ y));
    if (id == "masked")
    {
        // Elsewhere red reaches at most 31 * 7 + 6 = 223 in a 32 by 32 picture, so the mask colour
        // occurs in this corner alone.
        image.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 255);
        image.SetMaskColour(255, 0, 255);
    }
    else
    {
        // Allocates the alpha channel, which the calls for single pixels need. The values wrap at
        // 256: pixel (31, 31) gets 248 + 31 = 279, stored as 23.
        image.SetAlpha();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                image.SetAlpha(x, y, static_cast<unsigned char>((x * 8 + y) & 0xff));
    }
    return wxBitmap(image);
}

// Two invalid bitmaps count as the same; otherwise size, colours, alpha and the presence of a mask
// must agree. A failed ASSERT leaves this helper only and the calling test goes on. The size check
// has to come before the memcmp calls, since their lengths are taken from the expected image
// alone.
void ExpectSamePicture(const wxBitmap& expected, const wxBitmap& actual)
{
    ASSERT_EQ(expected.IsOk(), actual.IsOk());
    if (!expected.IsOk())
        return;
    const wxImage a = expected.ConvertToImage();
    const wxImage b = actual.ConvertToImage();
    ASSERT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()));
    ASSERT_EQ(a.HasAlpha(), b.HasAlpha());
    if (a.HasAlpha())
        EXPECT_EQ(0, memcmp(a.GetAlpha(), b.GetAlpha(), a.GetWidth() * a.GetHeight()));
    EXPECT_EQ(expected.GetMask() != nullptr, actual.GetMask() != nullptr);
}

class ThemeIconCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateTempFileName creates the file to reserve its name. It is removed so that the name
        // can serve as a folder, and the cache has to make the missing folders itself when it
        // writes.
        folder = wxFileName::CreateTempFileName("szk-icons");
        wxRemoveFile(folder);
        path = folder + "/cache/theme-icons";
        made = 0;
    }
    void TearDown() override { wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE); }

    const std::vector<wxString> ids = {"plain", "masked", "none"};
    const wxSize size{32, 32};
    wxString folder;
    wxString path;
};

TEST_F(ThemeIconCacheTest, PicturesWrittenAreReadBackUnchangedWhileTheStampHolds)
{
    // MakePicture runs once for each id, "none" included. Its invalid picture has to be kept as
    // well, or the second cache would ask for it again and the count would pass 3.
    const ThemeIconCache first(path, "stamp 1", ids, size, MakePicture);
    EXPECT_FALSE(first.FromFile());
    EXPECT_EQ(made, 3);

    const ThemeIconCache second(path, "stamp 1", ids, size, MakePicture);
    EXPECT_TRUE(second.FromFile());
    EXPECT_EQ(made, 3);
    for (const wxString& id : ids)
        ExpectSamePicture(MakePicture(id, size), second.Get(id));
    // An id not kept is made when asked for.
    made = 0;
    // The comparisons above called MakePicture too, so the count was set back before this request.
    EXPECT_TRUE(second.Get("other").IsOk());
    EXPECT_EQ(made, 1);
}

TEST_F(ThemeIconCacheTest, AnotherStampSizeOrListOrABrokenFileMakesThePicturesAgain)
{
    // The unnamed object is built only for the file it leaves behind.
    ThemeIconCache(path, "stamp 1", ids, size, MakePicture);
    EXPECT_FALSE(ThemeIconCache(path, "stamp 2", ids, size, MakePicture).FromFile());
    // Written again under the new stamp.
    EXPECT_TRUE(ThemeIconCache(path, "stamp 2", ids, size, MakePicture).FromFile());
    EXPECT_FALSE(ThemeIconCache(path, "stamp 2", ids, wxSize(24, 24), MakePicture).FromFile());
    EXPECT_FALSE(ThemeIconCache(path, "stamp 2", {"plain", "added"}, size, MakePicture).FromFile());

    std::string bytes;
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Five bytes, half the file and all but its last byte. The cache built last above asked for
    // the same stamp, list and size as the one below, so the cut is what must make it refuse the
    // file and make both pictures again.
    for (const std::size_t keep : {std::size_t(5), bytes.size() / 2, bytes.size() - 1})
    {
        // The unnamed stream is closed at the end of the statement, so the shortened file is
        // complete before the cache opens it.
        std::ofstream(path.fn_str(), std::ios::binary | std::ios::trunc) << bytes.substr(0, keep);
        made = 0;
        const ThemeIconCache cut(path, "stamp 2", {"plain", "added"}, size, MakePicture);
        EXPECT_FALSE(cut.FromFile()) << keep;
        EXPECT_EQ(made, 2);
    }
}

TEST_F(ThemeIconCacheTest, AFolderThatCannotBeWrittenOnlyLeavesTheCacheUnwritten)
{
    // A plain file where the cache's folder would be.
    std::ofstream(folder.fn_str()) << "x";
    const wxString blocked = folder + "/cache/theme-icons";
    const ThemeIconCache pictures(blocked, "stamp 1", ids, size, MakePicture);
    EXPECT_FALSE(pictures.FromFile());
    ExpectSamePicture(MakePicture("plain", size), pictures.Get("plain"));
    // A second cache finds nothing to read either, so the failed write left no file behind.
    EXPECT_FALSE(ThemeIconCache(blocked, "stamp 1", ids, size, MakePicture).FromFile());
    // The name belongs to a plain file here, while TearDown removes a folder.
    wxRemoveFile(folder);
}

TEST_F(ThemeIconCacheTest, StampChangesWhenAThemeFolderOrItsIndexChanges)
{
    const wxString icons = folder + "/icons";
    wxFileName::Mkdir(icons, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    gtk_icon_theme_prepend_search_path(gtk_icon_theme_get_default(), icons.utf8_str());
    // Taken with the empty folder already on the search path, so the later differences come from
    // what is put into it.
    const std::string before = ThemeIconCache::CurrentStamp();
    EXPECT_EQ(before, ThemeIconCache::CurrentStamp());

    wxFileName::Mkdir(icons + "/Mine", wxS_DIR_DEFAULT, 0);
    const std::string added = ThemeIconCache::CurrentStamp();
    EXPECT_NE(before, added);

    // The new index changes nothing in the list of entries of "icons", so the stamp has to look
    // inside the theme folder to notice it.
    std::ofstream(wxString(icons + "/Mine/index.theme").fn_str()) << "[Icon Theme]\nName=Mine\n";
    EXPECT_NE(added, ThemeIconCache::CurrentStamp());
}

// The check marks' icon folder joins the search path from the program's
// temporary folder, named anew at every start: the pictures stay read from the
// file at the next start.
TEST_F(ThemeIconCacheTest, StampLeavesOutTheProgramsOwnTemporaryFolders)
{
    const std::string before = ThemeIconCache::CurrentStamp();
    // The same layout as in the test above, where it did change the stamp; here only its place in
    // the temporary folder differs.
    const wxString marks = ProgramTempFolder() + "/marks";
    ASSERT_TRUE(wxFileName::Mkdir(marks, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(marks + "/Mine", wxS_DIR_DEFAULT, 0));
    std::ofstream(wxString(marks + "/Mine/index.theme").fn_str()) << "[Icon Theme]\nName=Mine\n";
    gtk_icon_theme_append_search_path(gtk_icon_theme_get_default(), marks.utf8_str());
    EXPECT_EQ(before, ThemeIconCache::CurrentStamp());
    // A folder of the same name outside it still counts.
    EXPECT_FALSE(InProgramTempFolder((ProgramTempFolder() + "-other/marks").utf8_string()));
    EXPECT_TRUE(InProgramTempFolder(marks.utf8_string()));
}
} // namespace
