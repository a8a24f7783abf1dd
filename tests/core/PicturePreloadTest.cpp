#include "core/PicturePreload.h"
#include "core/ProgramIcons.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <wx/image.h>

using namespace szk;

// Pictures asked for before and after the preloading, present, missing and
// not preloaded at all: each comes once from the thread, later from its file.
TEST(PicturePreloadTest, HandsOverEachPreloadedPictureOnce)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "szk-picture-preload";
    std::filesystem::create_directories(dir);
    const wxString folder = wxString(dir.string());
    const wxString wide = folder + "/wide.png", square = folder + "/square.png";
    ASSERT_TRUE(wxImage(30, 10).SaveFile(wide, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(wxImage(12, 12).SaveFile(square, wxBITMAP_TYPE_PNG));

    EXPECT_FALSE(TakePreloadedPicture(wide).IsOk()); // nothing preloaded yet
    const wxString squareBackslashed = folder + "\\square.png";
    PreloadPictures({wide, squareBackslashed, folder + "/missing.png"});
    PreloadPictures({square}); // once only

    const wxImage first = TakePreloadedPicture(wide);
    ASSERT_TRUE(first.IsOk());
    EXPECT_EQ(wxSize(30, 10), first.GetSize());
    EXPECT_FALSE(TakePreloadedPicture(wide).IsOk()); // handed over already
    EXPECT_EQ(wxSize(12, 12), TakePreloadedPicture(square).GetSize());
    EXPECT_FALSE(TakePreloadedPicture(folder + "/missing.png").IsOk());

    // The icon loader reads the file itself when the picture is not kept.
    EXPECT_EQ(wxSize(30, 10), LoadProgramIcon(wide, 22).GetSize());
    EXPECT_EQ(wxSize(22, 22), LoadProgramIcon(folder + "/missing.png", 22).GetSize());
    std::filesystem::remove_all(dir);
}
