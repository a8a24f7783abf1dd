#include "tests/support/OtherWorkstation.h"
#include "BuildPaths.h"
#include <wx/utils.h>

namespace szk::test
{
bool RunOnOtherWorkstation(const wxString& database, const wxString& user, const wxString& password,
                           const wxString& command)
{
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["SZKENGINE_USER"] = user;
    env.env["SZKENGINE_PASSWORD"] = password;
    const wxString tool = wxString::FromUTF8(SZK_BUILD_DIR) + "/engine/szkengine-cli";
    const wchar_t* argv[] = {tool.wc_str(), database.wc_str(), command.wc_str(), nullptr};
    return wxExecute(const_cast<wchar_t**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS, nullptr, &env) == 0;
}
} // namespace szk::test
