/*
 * Keeps settings in an ini file through wxFileConfig. The folder is created while the base class
 * is being constructed, before wxFileConfig gets the path.
 */
#include "core/ProgramSettingsStore.h"
#include <wx/filename.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxString EnsureDir(const wxString& path)
{
    wxFileName file(path);
    if (!file.DirExists())
        wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return path;
}
} // namespace SZK_LOCAL
} // namespace

// wxFileConfig compares group and key names without regard to case.
ProgramSettingsStore::ProgramSettingsStore(const wxString& path)
    : wxFileConfig("VEXON_K_1.2", "Dravo", SZK_LOCAL::EnsureDir(path.empty() ? DefaultPath() : path),
                   wxString(), wxCONFIG_USE_LOCAL_FILE),
      path(path.empty() ? DefaultPath() : path)
{
}

// An unset and an empty XDG_CONFIG_HOME are treated alike: both fall back to .config in the home
// directory.
wxString ProgramSettingsStore::DefaultPath()
{
    wxString base;
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
        base = wxGetHomeDir() + "/.config";
    return base + "/Dravo/VEXON_K_1.2.ini";
}
} // namespace szk
