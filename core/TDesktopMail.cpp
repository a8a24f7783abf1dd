/*
 * Builds the argument list for xdg-email from the recipients and blind copies and starts it
 * without waiting for its end. Send hands Arguments to Start, which uses the launcher kept in
 * CurrentLauncher or, when that is empty, StartProgram. A start that fails is reported by Send at
 * once; a client that starts and later ends with an error is reported by MailClientProcess.
 */
#include "core/TDesktopMail.h"

#include <memory>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The mail client's end: an error status (xdg-email: 3 no mail program
// found, 4 its start failed) is said, since nothing else shows it.
class MailClientProcess : public wxProcess
{
public:
    explicit MailClientProcess(wxWindow* parent) : owner(parent) {}

    void OnTerminate(int, int status) override
    {
        if (status != 0)
        {
            wxWindow* parent = owner ? owner.get() : wxTheApp->GetTopWindow();
            wxMessageBox(
                wxString::Format(_(L"Program pocztowy nie został uruchomiony (xdg-email zakończył się "
                                   L"kodem %d).\nUstaw program pocztowy pulpitu albo konto pocztowe "
                                   L"szkoły (Ustawienia → Konta mail)."),
                                 status),
                _(L"Błąd"), wxOK | wxICON_EXCLAMATION, parent);
        }
        // The override replaces the base class's own clean-up, so the object frees itself here;
        // nothing may touch it afterwards.
        delete this;
    }

private:
    // Weak, because the window may be closed while the mail client still runs.
    wxWeakRef<wxWindow> owner;
};

bool StartProgram(const std::vector<wxString>& arguments, wxWindow* parent)
{
    std::vector<const wchar_t*> argv;
    for (const wxString& a : arguments)
        argv.push_back(a.wc_str());
    // wxExecute reads the array up to this null pointer.
    argv.push_back(nullptr);
    auto* process = new MailClientProcess(parent);
    if (wxExecute(argv.data(), wxEXEC_ASYNC, process) > 0)
        return true;
    // OnTerminate does not come for a process that was not started, so the object is freed here.
    delete process;
    return false;
}

TDesktopMail::Launcher& CurrentLauncher()
{
    static TDesktopMail::Launcher launcher;
    return launcher;
}
} // namespace SZK_LOCAL
} // namespace

std::vector<wxString> TDesktopMail::Arguments() const
{
    // Each address after "--to", so that none is read as an option.
    std::vector<wxString> arguments{"xdg-email", "--utf8"};
    for (const wxString& address : recipients)
    {
        arguments.push_back("--to");
        arguments.push_back(address);
    }
    for (const wxString& address : blindCopies)
    {
        arguments.push_back("--bcc");
        arguments.push_back(address);
    }
    return arguments;
}

bool TDesktopMail::Send(wxWindow* parent)
{
    const bool started = Start(Arguments(), parent);
    if (!started)
        wxMessageBox(_(L"Nie można uruchomić programu pocztowego (xdg-email)"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
    return started;
}

bool TDesktopMail::Start(const std::vector<wxString>& arguments, wxWindow* parent)
{
    // An empty std::function tests false, which selects the real start.
    const Launcher& launcher = SZK_LOCAL::CurrentLauncher();
    return launcher ? launcher(arguments) : SZK_LOCAL::StartProgram(arguments, parent);
}

void TDesktopMail::SetLauncher(Launcher launcher)
{
    SZK_LOCAL::CurrentLauncher() = std::move(launcher);
}
} // namespace szk
