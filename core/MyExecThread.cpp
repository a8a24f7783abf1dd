#include "core/MyExecThread.h"
#include "core/DllCom.h"

namespace szk
{
MyExecThread::MyExecThread(const wxString& request, DllCom& adapter)
    : wxThread(wxTHREAD_DETACHED), request(request.wc_str()), adapter(adapter)
{
}

wxThread::ExitCode MyExecThread::Entry()
{
    wxString answer;
    try
    {
        answer = adapter.CallCommand(request);
    }
    catch (...)
    {
        answer.clear();
    }
    // Nothing of the adapter is touched after the hand-over.
    adapter.HandOverWorkerResult(std::move(answer));
    return nullptr;
}
} // namespace szk
