// Worker thread of a background command: one engine call, then the hand-over.
#pragma once
#include <wx/thread.h>

namespace szk
{
class DllCom;

class MyExecThread : public wxThread
{
public:
    MyExecThread(const wxString& request, DllCom& adapter);

protected:
    ExitCode Entry() override;

private:
    wxString request;
    DllCom& adapter;
};
} // namespace szk
