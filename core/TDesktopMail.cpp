#include "core/TDesktopMail.h"

#include <memory>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
bool StartProgram(const std::vector<wxString>& arguments)
{
    std::vector<wxCharBuffer> owned;
    std::vector<const char*> argv;
    owned.reserve(arguments.size());
    for (const wxString& a : arguments)
    {
        owned.push_back(a.utf8_str());
        argv.push_back(owned.back().data());
    }
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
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
    const Launcher& launcher = SZK_LOCAL::CurrentLauncher();
    const bool started = launcher ? launcher(Arguments()) : SZK_LOCAL::StartProgram(Arguments());
    if (!started)
        wxMessageBox(_(L"Nie można uruchomić programu pocztowego (xdg-email)"), _(L"Błąd"),
                     wxOK | wxICON_EXCLAMATION, parent);
    return started;
}

void TDesktopMail::SetLauncher(Launcher launcher)
{
    SZK_LOCAL::CurrentLauncher() = std::move(launcher);
}
} // namespace szk
