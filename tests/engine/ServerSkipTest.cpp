// The run on the PostgreSQL server (SZK_ENGINE_BACKEND=postgres) without a
// server named: the tests on a database skip themselves with the reason.
#include "EngineFixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Starts the running test binary a second time as a child process, with the server backend chosen
// and no host named, and judges the child by its exit status and its captured output. Environment,
// arguments and output file are all prepared before the spawn, and the file is read once the child
// has ended.
extern char** environ;

namespace szk::engine::test
{
namespace
{
// The server run without a server: every test skipped, none failed.
TEST(ServerSkip, RunWithoutAServerIsSkipped)
{
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
    {
        // Both names are dropped, so a host set for the parent run does not reach the child and
        // the backend added below has no second entry.
        const std::string variable = *v;
        if (!variable.starts_with("SZK_PG_HOST=") && !variable.starts_with("SZK_ENGINE_BACKEND="))
            variables.push_back(variable);
    }
    variables.push_back("SZK_ENGINE_BACKEND=postgres");
    std::vector<char*> envp;
    // The pointers lead into the strings of variables, so that vector must not change between here
    // and the spawn.
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("szkengine-noserver-" + std::to_string(::getpid()) + ".txt"))
                                .string();
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=FilesDocumentsTest.*:HardeningTest.*:BadInputTest.*";
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // File actions run in the order added: standard output is already the file here, so errors
    // land in it too.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(rc, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::ifstream in(out);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(out);
    // Skipped tests also end with status 0, so the texts below have to prove the skip and its
    // reason.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("no PostgreSQL server (SZK_PG_HOST)"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_NE(output.find("[  SKIPPED ]"), std::string::npos) << output;
}
} // namespace
} // namespace szk::engine::test
