// Text files of the imports: the code page taken from the bytes and every
// kind of line end; only a regular file of a bounded size is read.
#include "core/ImportFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/strconv.h>

namespace
{
TEST(ImportFilesTest, LinesOfEveryCodePageAndLineEnd)
{
    // The Polish letters have different bytes in each code page, the empty middle line shows that
    // no line is dropped, and the last line has no line end.
    const std::vector<wxString> lines = {L"Żółć Gęś;ŁĄKA ĆMA", "", L"ostatnia śliwka"};
    const auto path = std::filesystem::temp_directory_path() / "szk-import-files-test.txt";
    struct Page
    {
        const char* name;
        // Bytes put before the first line. The second case is a UTF-8 byte order mark, which must
        // not turn up in the text read.
        std::string lead;
    } pages[] = {{"UTF-8", ""}, {"UTF-8", "\xEF\xBB\xBF"}, {"CP1250", ""}, {"CP852", ""}};
    for (const Page& page : pages)
        for (const char* eol : {"\r\n", "\n", "\r"})
        {
            std::string bytes = page.lead;
            for (size_t i = 0; i < lines.size(); ++i)
            {
                const wxCharBuffer encoded = lines[i].mb_str(wxCSConv(page.name));
                bytes += std::string(encoded.data(), encoded.length());
                // Line ends stand only between lines: three lines get two, and three must come
                // back.
                if (i + 1 < lines.size())
                    bytes += eol;
            }
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before it is read. Binary mode keeps the line ends as given.
            std::ofstream(path, std::ios::binary) << bytes;
            std::vector<wxString> read;
            wxString error;
            ASSERT_TRUE(szk::ReadImportTextFile(path.string(), read, error)) << error;
            // For the one-character line ends eol[1] is the closing zero, so "\n" is shown as 100
            // and "\r\n" as 1310.
            EXPECT_EQ(read, lines) << page.name << " " << page.lead.size() << " " << int(eol[0])
                                   << int(eol[1]);
        }
    std::filesystem::remove(path);
}

TEST(ImportFilesTest, OnlyARegularFileOfBoundedSizeIsRead)
{
    const auto folder = std::filesystem::temp_directory_path() / "szk-import-files-kinds";
    // A folder left by a broken run would make mkfifo fail on the existing name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const auto fifo = folder / "kolejka", huge = folder / "duzy.txt", linked = folder / "dowiazanie.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge, std::ios::binary) << "a;b\n";
    // One byte over 64 MiB: 67108864 + 1 = 67108865.
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    std::filesystem::create_symlink("/dev/zero", linked);
    // Each refused at once: none waits for a writer or reads without end.
    for (const auto& path : {fifo, huge, linked, folder})
    {
        std::vector<wxString> read;
        wxString error;
        EXPECT_FALSE(szk::ReadImportTextFile(path.string(), read, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_TRUE(read.empty()) << path;
    }
    std::filesystem::remove_all(folder);
}
} // namespace
