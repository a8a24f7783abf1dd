// Files the engine reads and writes for an operator, opened relative to
// their folder's own descriptor so that nothing swapped in between a check
// and an open (a link, a FIFO, a device) is followed or blocks.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace szk::engine
{

// The refusal when a server database has no files folder: it says where the
// workstation names it.
inline constexpr const char* kMsgNoFilesFolder =
    "Nie skonfigurowano folderu plików serwera: podaj go w pliku szkola.ini stacji roboczej, we wpisie "
    "tej bazy danych, w wierszu pliki=folder (folder wspólny wszystkich stacji)";

// One open descriptor, closed with the object.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool valid() const { return fd_ >= 0; }
    int get() const { return fd_; }

private:
    int fd_ = -1;
};

// Device and inode: the file itself, whatever name reaches it.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The folder of the server's files holding the program versions.
inline constexpr const char* kVersionFolder = "WERSJE";

// The parts of a name relative to a folder ("/" or "\" between them, "."
// and empty parts left out); empty when the name is absolute, holds "..",
// a NUL or nothing.
std::vector<std::string> RelativeParts(std::string_view name);

// The regular file a relative name reaches inside folder, opened for
// reading: every part opened from the descriptor of the one before without
// following a link, the file without blocking and checked after opening.
// Invalid when there is no such file.
FileDescriptor OpenFolderFile(const std::string& folder, const std::vector<std::string>& parts);

// A regular file the operator named, opened for reading without blocking
// (a FIFO or a device in its place is refused once opened, never waited
// on). Invalid when it is no such file.
FileDescriptor OpenInputFile(const std::string& path);

// All the bytes of an open file, at most limit of them; false when it holds
// more or cannot be read.
bool ReadWhole(int fd, std::size_t limit, std::string& out);

FileIdentity IdentityOf(int fd);

// The files the engine must never write: the database file and its journals
// (for a database file) and the engine library itself.
std::vector<FileIdentity> EngineOwnFiles(const std::string& databasePath);

// Replaces the existing regular file path of the system's temporary folder
// by data. The folders on the way are opened without following links; the
// file must have one link and not be one of untouchable. The data goes into
// a new file of the same folder (O_EXCL) renamed over it, so a refusal or a
// failed write leaves the old file as it was. Throws EngineError.
void ReplaceTemporaryFile(const std::string& path, std::string_view data,
                          const std::vector<FileIdentity>& untouchable);

// The same for a file the operator named by an absolute path in a folder of
// his choice: created when missing, else replaced as above.
void WriteFileInPlace(const std::string& path, std::string_view data,
                      const std::vector<FileIdentity>& untouchable);

} // namespace szk::engine
