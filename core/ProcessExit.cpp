/*
 * Ends the process through one replaceable handler, or flushes what is pending and exits directly
 * when none is set.
 */
#include "core/ProcessExit.h"
#include <cstdio>
#include <cstdlib>
#include <wx/config.h>
#include <wx/log.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
ProcessExitHandler& CurrentHandler()
{
    static ProcessExitHandler handler;
    return handler;
}
} // namespace SZK_LOCAL
} // namespace

void EndProcess(int code)
{
    if (ProcessExitHandler& handler = SZK_LOCAL::CurrentHandler())
    {
        handler(code);
        return;
    }
    // _Exit runs no destructors or atexit handlers, so settings, log and streams are flushed by
    // hand; Get(false) avoids creating a configuration object here.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Flush();
    wxLog::FlushActive();
    std::fflush(nullptr);
    std::_Exit(code);
}

ProcessExitHandler SetProcessExitHandler(ProcessExitHandler handler)
{
    ProcessExitHandler previous = std::move(SZK_LOCAL::CurrentHandler());
    SZK_LOCAL::CurrentHandler() = std::move(handler);
    return previous;
}
} // namespace szk
