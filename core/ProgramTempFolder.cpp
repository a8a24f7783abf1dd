/*
 * Makes one private temporary folder on first use and hands out files and paths inside it. The
 * path lives in a string guarded by a mutex, and a plain character copy of it serves the signal
 * handler, which can take neither the lock nor memory. Functions that need the folder go through
 * MadeFolder, which creates it when the stored path is empty. Removal happens at module clean-up
 * through the standard library, or on a termination signal through bare system calls.
 */
#include "core/ProgramTempFolder.h"
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#include <wx/filename.h>
#include <wx/module.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// Plain values only: nothing here is left for the static destructors, which
// run after the toolkit has shut down.
std::mutex& FolderMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

// Callers hold FolderMutex while they use the reference. An empty string means that no folder
// exists now.
std::string& FolderPath()
{
    static std::string* path = new std::string;
    return *path;
}

// The folder's path as the termination signals' handler reads it: written
// before the handler may run, cleared before the folder goes.
char signalPath[4096];
// A volatile sig_atomic_t is the kind of object a handler may read while the interrupted code is
// writing it.
volatile std::sig_atomic_t signalPathSet = 0;

// Must match the kernel's getdents64 record: the name starts at byte 19 (8 + 8 + 2 + 1), right
// after the type, and reclen leads to the next record.
struct DirEntry64
{
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[];
};

// Removes the folder `name` of `parent` with what it holds, through calls a
// signal handler may make (no allocation, no locks); folders nested deeper
// than a few levels stay.
void RemoveTreeAt(int parent, const char* name, int depth)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, so the walk does not leave the folder
    // through one.
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[4096];
    // Deleting entries while reading a directory can make the kernel skip some, so each pass
    // rereads from the start until one removes nothing. The limit of 64 passes keeps the handler
    // from looping forever if files keep appearing.
    for (int pass = 0; pass < 64; ++pass)
    {
        bool removed = false;
        lseek(fd, 0, SEEK_SET);
        for (;;)
        {
            const long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (long at = 0; at < n;)
            {
                const auto* entry = reinterpret_cast<const DirEntry64*>(buffer + at);
                at += entry->reclen;
                if (std::strcmp(entry->name, ".") == 0 || std::strcmp(entry->name, "..") == 0)
                    continue;
                // Without AT_REMOVEDIR this fails for a directory, which is how subfolders are
                // told from files. The folder itself is depth 0, so directories are entered down
                // to depth 4 and those below stay, along with their parents.
                if (unlinkat(fd, entry->name, 0) == 0)
                    removed = true;
                else if (depth < 4)
                {
                    RemoveTreeAt(fd, entry->name, depth + 1);
                    removed = unlinkat(fd, entry->name, AT_REMOVEDIR) == 0 || removed;
                }
            }
        }
        if (!removed)
            break;
    }
    close(fd);
    unlinkat(parent, name, AT_REMOVEDIR);
}

void OnTermination(int signal)
{
    if (signalPathSet)
        RemoveTreeAt(AT_FDCWD, signalPath, 0);
    // The signal is blocked while its handler runs, so the raised one arrives after the return,
    // meets the default action and ends the process with the status of that signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The termination signals remove the folder too, unless someone else
// handles them already.
void HandleTermination()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        struct sigaction old
        {
        };
        // Only a signal still at its default action is taken over. When a folder is made again
        // later, the handler is already installed and the signal is skipped here.
        if (sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
            old.sa_handler != SIG_DFL)
            continue;
        struct sigaction handler
        {
        };
        handler.sa_handler = &OnTermination;
        sigemptyset(&handler.sa_mask);
        sigaction(signal, &handler, nullptr);
    }
}

// Returns a copy made under the lock, so callers need no lock of their own. After a failure the
// path stays empty and the next call tries again.
std::string MadeFolder()
{
    std::lock_guard<std::mutex> lock(FolderMutex());
    std::string& path = FolderPath();
    if (path.empty())
    {
        std::string pattern = std::string(wxFileName::GetTempDir().utf8_str()) + "/szk-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) // mode 0700
        {
            path = buffer.data();
            // The copy needs room for the terminator, so at most 4095 characters fit. With a
            // longer path the folder is still used, but a signal does not remove it.
            if (path.size() < sizeof signalPath)
            {
                std::memcpy(signalPath, path.c_str(), path.size() + 1);
                // Set after the copy is complete, since a handler from an earlier folder may
                // already be installed and would read the path at once.
                signalPathSet = 1;
                HandleTermination();
            }
        }
    }
    return path;
}

// Removes the folder when the toolkit cleans up its modules, after the
// application's own exit and before the static destructors.
class ProgramTempFolderModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override { RemoveProgramTempFolder(); }

private:
    wxDECLARE_DYNAMIC_CLASS(ProgramTempFolderModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(ProgramTempFolderModule, wxModule);
} // namespace SZK_LOCAL
} // namespace

wxString ProgramTempFolder()
{
    return wxString::FromUTF8(SZK_LOCAL::MadeFolder());
}

bool InProgramTempFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(SZK_LOCAL::FolderMutex());
    const std::string& folder = SZK_LOCAL::FolderPath();
    // The character after the prefix must be a slash: for a folder /tmp/szk-abc, the path
    // /tmp/szk-abcd/x does not count as inside.
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

wxString ProgramTempFile(const wxString& prefix, const wxString& extension)
{
    const std::string folder = SZK_LOCAL::MadeFolder();
    if (folder.empty())
        return wxString();
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension.utf8_str());
    std::string pattern = folder + "/" + std::string(prefix.utf8_str()) + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps needs the length of the text after the X's: 4 for ".pdf". The file stays on disk
    // once closed, which reserves its name.
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return wxString();
    close(fd);
    return wxString::FromUTF8(buffer.data());
}

wxString ProgramTempNewPath(const wxString& prefix, const wxString& extension)
{
    const std::string folder = SZK_LOCAL::MadeFolder();
    if (folder.empty())
        return wxString();
    std::string pattern = folder + "/" + std::string(prefix.utf8_str()) + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The random part is in the subfolder's name, so the fixed file name inside cannot clash with
    // that of another call.
    if (!mkdtemp(buffer.data()))
        return wxString();
    const std::string suffix = extension.empty() ? std::string() : "." + std::string(extension.utf8_str());
    return wxString::FromUTF8(std::string(buffer.data()) + "/" + std::string(prefix.utf8_str()) + "plik" +
                              suffix);
}

void RemoveProgramTempFolder()
{
    std::lock_guard<std::mutex> lock(SZK_LOCAL::FolderMutex());
    std::string& path = SZK_LOCAL::FolderPath();
    if (path.empty())
        return;
    // Cleared first, so that a signal arriving during the removal does not start a second walk
    // over the same tree.
    SZK_LOCAL::signalPathSet = 0;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    path.clear();
}

// "PDF" gives "pdf", while an extension outside the list gives an empty string.
wxString ViewerSafeExtension(const wxString& extension)
{
    static const char* const known[] = {"jpg", "jpeg", "png", "gif",  "tif", "tiff", "pcx",  "bmp", "pdf",
                                        "txt", "rtf",  "doc", "docx", "odt", "xls",  "xlsx", "ods", "csv"};
    const wxString lower = extension.Lower();
    for (const char* one : known)
        if (lower == one)
            return lower;
    return wxString();
}
} // namespace szk
