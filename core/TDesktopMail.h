// A message handed to the desktop's mail client (xdg-email) for the
// operator to write and send: recipients only, subject and body empty.
// The program is started from an argument vector, never through a shell.
#pragma once
#include <functional>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

namespace szk
{
class TDesktopMail
{
public:
    // Starts the program with the arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<wxString>& arguments)>;

    void SetRecipients(const wxArrayString& addresses) { recipients = addresses; }
    const wxArrayString& GetRecipients() const { return recipients; }
    // Blind copies: recipients who do not see each other.
    void SetBlindCopies(const wxArrayString& addresses) { blindCopies = addresses; }
    // The argument vector: "xdg-email --utf8", then "--to" and each recipient,
    // "--bcc" and each blind copy.
    std::vector<wxString> Arguments() const;
    // Opens the compose window; false (after a message) when the mail client
    // could not be started.
    bool Send(wxWindow* parent);

    // Starts the mail client with the arguments (through the replaced starter
    // when one is set); true when it started. When it ends in an error, as
    // when the desktop has no mail program, the operator is told so over
    // parent, or over the top window once parent is gone.
    static bool Start(const std::vector<wxString>& arguments, wxWindow* parent);

    // Replaces the starter (tests); an empty one restores the real one.
    static void SetLauncher(Launcher launcher);

private:
    wxArrayString recipients;
    wxArrayString blindCopies;
};
} // namespace szk
