#include "core/ProcessExit.h"
#include <cstdio>
#include <cstdlib>
#include <wx/config.h>
#include <wx/log.h>

namespace szk
{
namespace
{
ProcessExitHandler& ProcessExitCurrentHandler()
{
    static ProcessExitHandler handler;
    return handler;
}
} // namespace

void EndProcess(int code)
{
    if (ProcessExitHandler& handler = ProcessExitCurrentHandler())
    {
        handler(code);
        return;
    }
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Flush();
    wxLog::FlushActive();
    std::fflush(nullptr);
    std::_Exit(code);
}

ProcessExitHandler SetProcessExitHandler(ProcessExitHandler handler)
{
    ProcessExitHandler previous = std::move(ProcessExitCurrentHandler());
    ProcessExitCurrentHandler() = std::move(handler);
    return previous;
}
} // namespace szk
