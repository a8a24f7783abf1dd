/*
 * Unpacks a package's archive into a folder of its own version, points a symbolic link at that
 * folder, and at start replaces the process with the program the link leads to. InstallUpdate
 * works in a staging folder and changes the link as its last step. StartInstalledVersion looks for
 * the link beside the running program, so the root given to InstallUpdate has to be the folder
 * UpdateInstallRoot returns.
 */
#include "admin/security/UpdateInstaller.h"
#include "admin/security/UpdatePackage.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace szk
{
namespace
{
const wxString VersionsFolder = wxT("wersje");
const wxString CurrentLink = wxT("biezaca");

// Without a message when there is nothing to remove.
void RemoveQuietly(const wxString& path)
{
    std::remove(path.fn_str());
}

void RemoveTree(const wxString& path)
{
    if (wxDirExists(path))
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

// tar started with its arguments, no shell; true when it ends with 0.
bool Unpack(const wxString& archive, const wxString& folder)
{
    // Named buffers keep the converted paths alive until wxExecute returns, because argv holds
    // bare pointers into them.
    const wxScopedCharBuffer archivePath = archive.fn_str();
    const wxScopedCharBuffer folderPath = folder.fn_str();
    const char* argv[] = {"tar",  "-xzf", archivePath.data(), "-C", folderPath.data(), "--no-same-owner",
                          nullptr};
    // A synchronous run gives the exit code, or -1 when tar cannot be started, so both failures
    // come out as false.
    return wxExecute(argv, wxEXEC_SYNC | wxEXEC_HIDE_CONSOLE | wxEXEC_NOEVENTS) == 0;
}
} // namespace

void StartInstalledVersion(char** argv)
{
    namespace fs = std::filesystem;
    // Set for the started version, so that it never starts another.
    static const char* const Started = "SZK_WERSJA_ZAINSTALOWANA";
    std::error_code ec;
    // The kernel gives the real file with links resolved: started through the link, the program
    // sees "wersje/2.1/name", whose second parent is "wersje", and goes no further.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || std::getenv(Started) ||
        self.parent_path().parent_path().filename() == VersionsFolder.ToStdString())
        return;
    const fs::path installed = self.parent_path() / CurrentLink.ToStdString() / self.filename();
    // Resolving the path fails through ec when the link is absent or leads nowhere; the current
    // program then simply goes on.
    const fs::path target = fs::canonical(installed, ec);
    if (ec || target == fs::canonical(self, ec) || ::access(target.c_str(), X_OK) != 0)
        return;
    ::setenv(Started, "1", 1);
    ::execv(target.c_str(), argv);
    ::unsetenv(Started);
}

wxString UpdateInstallRoot()
{
    wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    const wxArrayString dirs = program.GetDirs();
    // With folders ending in "wersje/2.1", the last but one is "wersje" and both are dropped, so
    // an update lands beside the running version and not inside it.
    if (dirs.size() >= 2 && dirs[dirs.size() - 2] == VersionsFolder)
    {
        program.RemoveLastDir();
        program.RemoveLastDir();
    }
    return program.GetPath();
}

bool InstallUpdate(const UpdatePackage& package, const wxString& root, wxString& error)
{
    const wxString versions = root + wxFILE_SEP_PATH + VersionsFolder;
    if (!wxFileName::Mkdir(versions, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
    {
        error = _(L"Nie można utworzyć folderu ") + versions;
        return false;
    }
    const wxString target = versions + wxFILE_SEP_PATH + package.version;
    // Staging lies in the same folder as the target, so a plain rename can put it in place:
    // "2.1.nowa" becomes "2.1".
    const wxString staging = target + wxT(".nowa");
    const wxString archive = target + wxT(".tar.gz");
    RemoveTree(staging);
    wxFile file;
    if (!file.Create(archive, true, wxS_IRUSR | wxS_IWUSR) ||
        file.Write(package.archive.data(), package.archive.size()) != package.archive.size() ||
        !file.Close() || !wxFileName::Mkdir(staging, wxS_DIR_DEFAULT) || !Unpack(archive, staging))
    {
        RemoveQuietly(archive);
        RemoveTree(staging);
        error = _(L"Nie można rozpakować nowej wersji programu");
        return false;
    }
    RemoveQuietly(archive);
    // A filled folder from an earlier install of the same version would make the rename below
    // fail.
    RemoveTree(target);
    // The link is made under another name and renamed over the old one.
    const wxString link = root + wxFILE_SEP_PATH + CurrentLink;
    const wxString newLink = link + wxT(".nowa");
    RemoveQuietly(newLink);
    const wxString relative = VersionsFolder + wxFILE_SEP_PATH + package.version;
    // The order matters: the folder gets its final name before a link to it exists, and the last
    // rename replaces the old link in one step.
    if (!wxRenameFile(staging, target, false) || symlink(relative.fn_str(), newLink.fn_str()) != 0 ||
        std::rename(newLink.fn_str(), link.fn_str()) != 0)
    {
        RemoveQuietly(newLink);
        RemoveTree(staging);
        error = _(L"Nie można przełączyć programu na nową wersję");
        return false;
    }
    return true;
}
} // namespace szk
