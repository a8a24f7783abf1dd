// Opening the files the engine reads: only regular files, never through a
// link inside a folder, never waiting on a FIFO or a device.
#include "core/FolderFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace szk::engine::test
{
namespace
{

namespace fs = std::filesystem;

// A scratch tree under the system's temporary directory, built anew for each test: "folder" is the
// one the engine may read, "outside" holds what must stay out of reach. The process id in the name
// keeps test processes running at the same time apart.
class FolderFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("szk-folderfiles-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder" / "sub");
        fs::create_directories(dir_ / "outside");
        std::ofstream(dir_ / "folder" / "sub" / "plain.txt") << "tekst";
        std::ofstream(dir_ / "outside" / "secret.txt") << "sekret";
        // Three links with different traps. "linked" is a directory link, so in
        // "linked/secret.txt" the last part is a regular file and a check of that part alone would
        // let it through.
        fs::create_symlink(dir_ / "outside" / "secret.txt", dir_ / "folder" / "link.txt");
        fs::create_symlink(dir_ / "outside", dir_ / "folder" / "linked");
        fs::create_symlink(dir_ / "none", dir_ / "folder" / "dangling.txt");
        ASSERT_EQ(::mkfifo((dir_ / "folder" / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override
    {
        // With an error code the removal reports failure without throwing, so cleaning up cannot
        // fail a test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FolderFilesTest, OnlyRegularFilesOpenAndNothingWaits)
{
    const std::string folder = (dir_ / "folder").string();
    FileDescriptor plain = OpenFolderFile(folder, RelativeParts("sub\\plain.txt"));
    ASSERT_TRUE(plain.valid());
    std::string bytes;
    EXPECT_TRUE(ReadWhole(plain.get(), 100, bytes));
    EXPECT_EQ(bytes, "tekst");
    FileDescriptor again = OpenFolderFile(folder, RelativeParts("sub/plain.txt"));
    // The file has five bytes and the limit is four, so the read must fail.
    EXPECT_FALSE(ReadWhole(again.get(), 4, bytes)) << "more than the limit";

    // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
    const auto start = std::chrono::steady_clock::now();
    for (const char* name :
         {"link.txt", "linked/secret.txt", "dangling.txt", "fifo", "sub", "../outside/secret.txt",
          "sub/../../outside/secret.txt", "/etc/hostname", "", ".", "brak.txt"})
        EXPECT_FALSE(OpenFolderFile(folder, RelativeParts(name)).valid()) << name;
    for (const std::string& path : {(dir_ / "folder" / "fifo").string(), (dir_ / "folder").string(),
                                    std::string("/dev/zero"), (dir_ / "brak").string()})
        EXPECT_FALSE(OpenInputFile(path).valid()) << path;
    EXPECT_TRUE(OpenInputFile((dir_ / "folder" / "sub" / "plain.txt").string()).valid());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

} // namespace
} // namespace szk::engine::test
