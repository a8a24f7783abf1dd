// The program's private temporary folder goes also when the program is ended
// by a termination signal; a path for a download is new in a folder of its own.
#include "core/ProgramTempFolder.h"
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filename.h>

namespace
{
namespace fs = std::filesystem;

// The child run: files in the folder, then the signal it names.
TEST(ProgramTempFolderChild, FillsTheFolderAndIsEnded)
{
    // The variable is set only by the parent test below, so in an ordinary run of the whole suite
    // this test is skipped instead of killing the test program.
    const char* signal = std::getenv("SZK_TEMP_FOLDER_SIGNAL");
    if (!signal)
        GTEST_SKIP() << "run by ProgramTempFolder.TerminationSignalsRemoveIt";
    std::ofstream(szk::ProgramTempFile("lista_", "html").utf8_str().data()) << "<html>Kowalski</html>";
    std::ofstream(szk::ProgramTempNewPath("vex_", "png").utf8_str().data()) << "png";
    std::raise(std::atoi(signal));
}

TEST(ProgramTempFolder, TerminationSignalsRemoveIt)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        // A fresh TMPDIR for each signal means that whatever is found in it afterwards was left by
        // this child.
        char pattern[] = "/tmp/szk-signal-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const std::string tmp = pattern;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::setenv("SZK_TEMP_FOLDER_SIGNAL", std::to_string(signal).c_str(), 1);
            // The child starts the same test binary anew, limited to the test above, so that it
            // sets up its temporary folder under the new TMPDIR.
            const std::string filter = "--gtest_filter=ProgramTempFolderChild.*";
            ::freopen("/dev/null", "w", stdout);
            ::execl("/proc/self/exe", "test", filter.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die of the signal itself, not exit normally after cleaning up. A failed
        // execl ends with exit code 127 and so fails here too.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        // The message is built only on failure, when the folder has an entry, so the iterator it
        // reads is not at its end.
        EXPECT_TRUE(fs::is_empty(tmp)) << signal << ": " << fs::directory_iterator(tmp)->path();
        fs::remove_all(tmp);
    }
}

TEST(ProgramTempFolder, ADownloadsPathIsNewInAFolderOfItsOwn)
{
    const wxString first = szk::ProgramTempNewPath("vex_", "pdf");
    const wxString second = szk::ProgramTempNewPath("vex_", "pdf");
    ASSERT_FALSE(first.empty());
    // Same prefix and extension, yet the two folders differ; each lies directly inside the
    // program's temporary folder, as checked next for the first.
    EXPECT_NE(wxFileName(first).GetPath(), wxFileName(second).GetPath());
    EXPECT_EQ(wxFileName(wxFileName(first).GetPath()).GetPath(), szk::ProgramTempFolder());
    EXPECT_FALSE(wxFileExists(first));
    EXPECT_EQ(wxFileName(first).GetExt(), "pdf");
    struct stat folder
    {
    };
    ASSERT_EQ(::stat(wxFileName(first).GetPath().utf8_str(), &folder), 0);
    // Only the owner may list, enter or change the download's folder.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}
} // namespace
