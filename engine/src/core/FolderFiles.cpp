/*
 * Opens, reads and replaces files through open directory descriptors rather than whole paths. A
 * relative name is split into parts, the folders are opened one inside another, and the last part
 * is opened or replaced in the folder reached. Both writers end in one replacement step, which
 * compares the target's device and inode with the list its caller passes, then renames a finished
 * temporary file over it. FileDescriptor owns the descriptors, so early returns and exceptions
 * close them.
 */
#include "core/FolderFiles.h"

#include "core/EngineCore.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace szk::engine
{

namespace
{

constexpr const char* kMsgBadTarget = "Niedozwolone miejsce zapisu pliku";
constexpr const char* kMsgLinkedTarget =
    "Nie można zapisać pliku, do którego prowadzi więcej niż jedno dowiązanie";
constexpr const char* kMsgOwnFile =
    "Nie można zapisać pliku w miejsce pliku bazy danych, modułu danych ani pliku źródłowego polecenia";
constexpr const char* kMsgNotWritten = "Nie można zapisać pliku";

FileDescriptor OpenDirectoryAt(int parent, const char* name)
{
    return FileDescriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder that holds the last part, opened part by part from base.
FileDescriptor OpenParent(const std::string& base, const std::vector<std::string>& parts)
{
    FileDescriptor dir(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Stops before the last part, which the caller handles: for {"a", "b", "c.txt"} it opens a,
    // then b inside a. The assignment closes the outer folder only after the inner one was opened
    // from it.
    for (std::size_t i = 0; dir.valid() && i + 1 < parts.size(); ++i)
        dir = OpenDirectoryAt(dir.get(), parts[i].c_str());
    return dir;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty())
    {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; retrying a write that makes no progress could loop forever.
        if (n <= 0)
            return false;
        // A write may take only part of the data: with 100 bytes left and 60 written, the last 40
        // go round again.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The parts of path below the temporary folder (by its name as configured
// or as resolved); empty when path is not below it.
std::vector<std::string> TemporaryParts(const std::string& path, std::string& base)
{
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec || path.empty() || path.front() != '/')
        return {};
    // When this fails, real stays empty and the loop below skips it, leaving the configured name.
    const std::filesystem::path real = std::filesystem::canonical(temp, ec);
    for (const std::filesystem::path& candidate : {real, temp})
    {
        std::string prefix = candidate.string();
        while (prefix.size() > 1 && prefix.back() == '/')
            prefix.pop_back();
        // The added slash makes the match end at a whole folder name: with "/tmp", "/tmp/a"
        // matches and "/tmpx/a" does not.
        if (prefix.empty() || path.compare(0, prefix.size() + 1, prefix + "/") != 0)
            continue;
        std::vector<std::string> parts = RelativeParts(std::string_view(path).substr(prefix.size() + 1));
        // RelativeParts splits at a backslash, which is an ordinary character in a POSIX file
        // name, so such a path would otherwise reach a different file.
        if (path.find('\\') != std::string::npos)
            return {};
        base = prefix;
        return parts;
    }
    return {};
}

} // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    // A move onto itself would close the descriptor and then lose it.
    if (this != &other)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<std::string> RelativeParts(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find('\0') != std::string_view::npos)
        return {};
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the end so that the last part is stored like those before a separator:
    // "a//./b\c" gives a, b, c.
    for (std::size_t i = 0; i <= name.size(); ++i)
    {
        if (i < name.size() && name[i] != '/' && name[i] != '\\')
        {
            part += name[i];
            continue;
        }
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    return parts;
}

FileDescriptor OpenFolderFile(const std::string& folder, const std::vector<std::string>& parts)
{
    if (folder.empty() || parts.empty())
        return {};
    FileDescriptor dir = OpenParent(folder, parts);
    if (!dir.valid())
        return {};
    FileDescriptor file(
        ::openat(dir.get(), parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st
    {
    };
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return file;
}

FileDescriptor OpenInputFile(const std::string& path)
{
    // Has no O_NOFOLLOW, unlike OpenFolderFile: a link in the operator's path is followed.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st
    {
    };
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return file;
}

bool ReadWhole(int fd, std::size_t limit, std::string& out)
{
    out.clear();
    char buffer[65536];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // Checked before appending, so out never exceeds limit; a file of exactly limit bytes
        // passes. On false, out keeps what was read so far.
        if (out.size() + static_cast<std::size_t>(n) > limit)
            return false;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

FileIdentity IdentityOf(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return {};
    return {st.st_dev, st.st_ino};
}

std::vector<FileIdentity> EngineOwnFiles(const std::string& databasePath)
{
    std::vector<FileIdentity> out;
    auto add = [&](const std::string& path)
    {
        struct stat st
        {
        };
        // Journals that do not exist are simply left out.
        if (!path.empty() && ::stat(path.c_str(), &st) == 0)
            out.push_back({st.st_dev, st.st_ino});
    };
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        add(databasePath + suffix);
    Dl_info info{};
    // The loader tells which loaded module contains this function, so the library is found under
    // the path it was loaded from.
    if (::dladdr(reinterpret_cast<void*>(&EngineOwnFiles), &info) != 0 && info.dli_fname)
        add(info.dli_fname);
    return out;
}

namespace
{
// Puts data in place of name inside the open folder dir: a new file of the
// folder (O_EXCL) renamed over it. An existing name must be a regular file
// with one link, none of untouchable.
void ReplaceInFolder(int dir, const std::string& name, std::string_view data,
                     const std::vector<FileIdentity>& untouchable, bool mayCreate)
{
    struct stat st
    {
    };
    mode_t mode = 0644;
    // The link itself is examined, not its target, so a symbolic link fails the regular file test.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (!S_ISREG(st.st_mode))
            throw EngineError(kMsgBadTarget);
        // A rename changes one name only; other hard links would keep the old data.
        if (st.st_nlink != 1)
            throw EngineError(kMsgLinkedTarget);
        for (const FileIdentity& own : untouchable)
        {
            if (own == FileIdentity{st.st_dev, st.st_ino})
                throw EngineError(kMsgOwnFile);
        }
        mode = st.st_mode & 0777;
    }
    else if (!mayCreate || errno != ENOENT)
        throw EngineError(kMsgBadTarget);

    std::random_device random;
    std::string temporary;
    FileDescriptor out;
    // Only a name already taken is worth another random try; other errors end the loop.
    for (int attempt = 0; attempt < 16 && !out.valid(); ++attempt)
    {
        // Cutting the name to 200 bytes leaves room for the dots, the number and the ending within
        // the usual 255-byte limit.
        temporary = "." + name.substr(0, 200) + "." + std::to_string(random()) + ".tmp";
        out = FileDescriptor(
            ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out.valid() && errno != EEXIST)
            break;
    }
    if (!out.valid())
        throw EngineError(kMsgNotWritten);
    // The file is created with 0600 and gets its final mode once the data is complete. fsync comes
    // before the rename so that the name does not point to data not yet on disk.
    const bool written =
        WriteAll(out.get(), data) && ::fchmod(out.get(), mode) == 0 && ::fsync(out.get()) == 0;
    if (!written || ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0)
    {
        ::unlinkat(dir, temporary.c_str(), 0);
        throw EngineError(kMsgNotWritten);
    }
}
} // namespace

void ReplaceTemporaryFile(const std::string& path, std::string_view data,
                          const std::vector<FileIdentity>& untouchable)
{
    std::string base;
    const std::vector<std::string> parts = TemporaryParts(path, base);
    // Covers a path outside the temporary folder and a name RelativeParts refuses; parts.back()
    // below needs at least one part.
    if (parts.empty())
        throw EngineError(kMsgBadTarget);
    FileDescriptor dir = OpenParent(base, parts);
    if (!dir.valid())
        throw EngineError(kMsgBadTarget);
    ReplaceInFolder(dir.get(), parts.back(), data, untouchable, false);
}

void WriteFileInPlace(const std::string& path, std::string_view data,
                      const std::vector<FileIdentity>& untouchable)
{
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    // A path ending in a slash has an empty filename and is refused here.
    if (!target.is_absolute() || name.empty() || name == "." || name == "..")
        throw EngineError(kMsgBadTarget);
    FileDescriptor dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        throw EngineError(kMsgBadTarget);
    ReplaceInFolder(dir.get(), name, data, untouchable, true);
}

} // namespace szk::engine
