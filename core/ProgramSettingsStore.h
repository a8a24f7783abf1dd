// Per-user store of program settings under the user's configuration
// directory; key and group names compare without regard to case.
#pragma once
#include <wx/fileconf.h>

namespace szk
{
class ProgramSettingsStore : public wxFileConfig
{
public:
    // Empty path: the default file of the current user.
    explicit ProgramSettingsStore(const wxString& path = wxString());
    static wxString DefaultPath();
    const wxString& GetPath() const { return path; }

private:
    wxString path;
};
} // namespace szk
