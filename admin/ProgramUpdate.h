// The start-up check for a newer program version published on the server,
// its offer, and the installation of the downloaded package.
#pragma once
#include <wx/string.h>

class wxWindow;

namespace szk
{
// Program identifier of the version record.
extern const wxString ProgramIdentifier;
// This program's own version text.
extern const wxString ProgramVersionText;

// True when the server's version record names a version newer than ours;
// false when it names none, ours or an older one, or the command fails.
bool CheckNewVersion();
inline bool IsProgramUpdateAvailable()
{
    return CheckNewVersion();
}

// The update offer: the downloaded package's path, empty when declined.
wxString OfferUpdate(wxWindow* parent);

// The start-up step: false when the program is to close (the offer was
// declined, or the new version is installed for the next start); true
// when work goes on (no newer version, or a package that fails its check).
bool RunStartupUpdate(wxWindow* parent, const wxString& installRoot);

// "Wyślij wersję": the sending dialog.
void OpenVersionSending(wxWindow* parent);
} // namespace szk
