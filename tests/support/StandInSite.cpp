/*
 * Runs a Python web site as a child process for the life of one object. The constructor makes a
 * temporary folder, hands it to the script and polls the port file there; a port other than 0
 * means the site started. The destructor ends the process before it removes the folder.
 */
#include "StandInSite.h"
#include "BuildPaths.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace szk::test
{
StandInSite::StandInSite()
{
    char pattern[] = "/tmp/szk-site-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    folder = pattern;
    const std::string script = std::string(SZK_SOURCE_DIR) + "/tests/support/web_site.py";
    char* const argv[] = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(folder.c_str()), nullptr};
    // The call returns its error number; pid is then put back to -1, which the destructor takes as
    // no child.
    if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv, environ) != 0)
    {
        pid = -1;
        return;
    }
    // Two RSA keys take a moment on a busy machine.
    for (int i = 0; i < 600 && port == 0; ++i)
    {
        // Opened anew each round, as the file may be missing or empty; 600 rounds of 50 ms wait
        // about 30 seconds.
        std::ifstream in(folder + "/port");
        if (!(in >> port))
            port = 0;
        if (port == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

StandInSite::~StandInSite()
{
    // The test matters: kill with -1 would signal every process the user may signal.
    if (pid > 0)
    {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!folder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

std::string StandInSite::Address() const
{
    return "https://127.0.0.1:" + std::to_string(port) + "/";
}

std::string StandInSite::Requests() const
{
    std::ifstream in(folder + "/requests.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace szk::test
