#include "core/SoftphoneCall.h"
#include "core/LocalConfig.h"
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
const char NumberToken[] = "NR_TEL";
const char HangUpAll[] = "/hangupall";

long Run(const std::vector<wxString>& arguments, int flags)
{
    if (arguments.empty())
        return -1;
    std::vector<const wchar_t*> argv;
    for (const wxString& argument : arguments)
        argv.push_back(argument.wc_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), flags);
}
} // namespace SZK_LOCAL
} // namespace

std::vector<wxString> SoftphoneArguments(const wxString& commandLine, const wxString& number)
{
    std::vector<wxString> arguments;
    wxString current;
    bool inArgument = false, quoted = false;
    for (wxUniChar c : commandLine)
    {
        if (c == '"')
        {
            quoted = !quoted;
            inArgument = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        }
        else
        {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(current);
    for (wxString& argument : arguments)
        argument.Replace(SZK_LOCAL::NumberToken, number);
    return arguments;
}

bool DialWithSoftphone(const wxString& number)
{
    const wxString& line = LocalSettings.voipPath;
    if (SoftphoneArguments(line, number).empty())
        return false;
    SZK_LOCAL::Run(SoftphoneArguments(line, SZK_LOCAL::HangUpAll), wxEXEC_SYNC | wxEXEC_NODISABLE);
    return SZK_LOCAL::Run(SoftphoneArguments(line, number), wxEXEC_ASYNC) > 0;
}
} // namespace szk
