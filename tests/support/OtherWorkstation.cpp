#include "tests/support/OtherWorkstation.h"
#include "BuildPaths.h"
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace szk::test
{
// The tool is started and waited for by its own process id: no wait on the
// toolkit's child signal, which another child's end can get ahead of.
bool RunOnOtherWorkstation(const wxString& database, const wxString& user, const wxString& password,
                           const wxString& command)
{
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SZKENGINE_USER=", 15) != 0 && std::strncmp(*e, "SZKENGINE_PASSWORD=", 19) != 0)
            variables.emplace_back(*e);
    variables.push_back("SZKENGINE_USER=" + std::string(user.utf8_str()));
    variables.push_back("SZKENGINE_PASSWORD=" + std::string(password.utf8_str()));
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    std::string tool = std::string(SZK_BUILD_DIR) + "/engine/szkengine-cli";
    std::string file(database.utf8_str()), text(command.utf8_str());
    char* argv[] = {tool.data(), file.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace szk::test
