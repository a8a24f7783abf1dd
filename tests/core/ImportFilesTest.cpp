// Text files of the imports: the code page taken from the bytes and every
// kind of line end.
#include "core/ImportFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/strconv.h>

namespace
{
TEST(ImportFilesTest, LinesOfEveryCodePageAndLineEnd)
{
    const std::vector<wxString> lines = {L"Żółć Gęś;ŁĄKA ĆMA", "", L"ostatnia śliwka"};
    const auto path = std::filesystem::temp_directory_path() / "szk-import-files-test.txt";
    struct Page
    {
        const char* name;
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
                if (i + 1 < lines.size())
                    bytes += eol;
            }
            std::ofstream(path, std::ios::binary) << bytes;
            std::vector<wxString> read;
            wxString error;
            ASSERT_TRUE(szk::ReadImportTextFile(path.string(), read, error)) << error;
            EXPECT_EQ(read, lines) << page.name << " " << page.lead.size() << " " << int(eol[0])
                                   << int(eol[1]);
        }
    std::filesystem::remove(path);
}
} // namespace
