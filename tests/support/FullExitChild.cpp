/*
 * Spawns the running executable again with a gtest filter and waits for it to end. The child gets
 * a copy of this environment in which TMPDIR points to a new folder and the full-exit variable is
 * set. What remains in that folder after the child has ended is reported, then deleted.
 */
#include "tests/support/FullExitChild.h"
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace szk::test
{
FullExitResult RunFullExitChild(const std::string& filter)
{
    FullExitResult result;
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("szk-exit-test-" + std::to_string(::getpid()));
    // The name holds only the process id, so a folder from an earlier run with the same id could
    // still be there.
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);

    std::vector<std::string> variables;
    // Inherited values are dropped first, so the child does not see either variable twice.
    for (char** v = environ; *v; ++v)
        if (!std::string(*v).starts_with("TMPDIR=") && !std::string(*v).starts_with(FullExitVariable))
            variables.emplace_back(*v);
    variables.push_back("TMPDIR=" + temp.string());
    variables.push_back(std::string(FullExitVariable) + "=1");
    std::vector<char*> envp;
    // envp points into the strings of variables, which must not grow or change from here until the
    // spawn.
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filterArgument = "--gtest_filter=" + filter;
    std::string brief = "--gtest_brief=1";
    char* argv[] = {program.data(), filterArgument.data(), brief.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    // When the spawn or the wait fails, the result keeps its defaults: exited false and code -1.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0 &&
        waitpid(pid, &status, 0) == pid)
    {
        result.exited = WIFEXITED(status);
        // A child that returns 3 gives exited true and code 3; one killed by signal 11 gives
        // exited false and code 11.
        result.code = result.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : -1);
    }
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        if (entry.path().filename().string().starts_with("szk"))
            result.leftBehind.push_back(entry.path().filename().string());
    std::filesystem::remove_all(temp);
    return result;
}
} // namespace szk::test
