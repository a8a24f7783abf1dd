/*
 * Writes the bytes to a temporary file, gives it its permissions, flushes and closes it, and only
 * then renames it over the target. Each step runs only if the earlier ones succeeded, and the
 * first failure supplies the reason.
 */
#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
wxString Reason(const wxString& what, int error)
{
    return what + ": " + wxString::FromUTF8(std::strerror(error));
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size())
    {
        // A write may take only part of the bytes, so the loop goes on from where it stopped; one
        // interrupted by a signal is tried again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// The permissions a new file gets, or those of the file it replaces.
mode_t TargetMode(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // The mask can be read only by setting it, so it is put back at once. With mask 022 a new file
    // gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace SZK_LOCAL
} // namespace

bool WriteFileAtomically(const wxString& path, const std::string& bytes, wxString* reason)
{
    const auto fail = [reason](const wxString& text)
    {
        if (reason)
            *reason = text;
        return false;
    };
    const wxFileName name(path);
    if (!name.IsOk() || name.GetFullName().empty())
        return fail(_(L"Niepoprawna nazwa pliku"));
    const std::string target = path.utf8_string();
    const std::string folder = name.GetPath().empty() ? std::string(".") : name.GetPath().utf8_string();
    // The same folder keeps both names on one file system, which rename needs. mkstemp fills in
    // the X's in place.
    std::string temporary = folder + "/." + name.GetFullName().utf8_string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(SZK_LOCAL::Reason(_(L"Nie można utworzyć pliku w folderze ") + name.GetPath(), errno));
    bool ok = SZK_LOCAL::WriteAll(fd, bytes);
    int error = errno;
    // mkstemp creates the file for its owner only, so the mode is set here. The flush comes before
    // the rename, so that the new name does not reach the disk ahead of the contents.
    ok = ok && ::fchmod(fd, SZK_LOCAL::TargetMode(target)) == 0 && ::fsync(fd) == 0;
    if (!ok)
        error = errno;
    // The descriptor is closed even after a failure, but a close error counts only when nothing
    // failed before it.
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return fail(SZK_LOCAL::Reason(_(L"Nie można zapisać pliku ") + path, error));
    }
    return true;
}
} // namespace szk
