#include "core/OfdLockVfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <mutex>

namespace szk::engine
{

namespace
{

namespace SZK_LOCAL
{

// The lock bytes of a database file, as SQLite's Unix layer places them.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
// The WAL index's lock slots in the -shm file, and after them the byte whose
// lock tells that the file is in use (who finds it free clears the file).
constexpr off_t kShmBase = (22 + SQLITE_SHM_NLOCK) * 4;
constexpr off_t kShmInUse = kShmBase + SQLITE_SHM_NLOCK;

sqlite3_vfs* gUnix = nullptr;
sqlite3_vfs gVfs;

// A mapped -shm file of one connection.
struct Shm
{
    int fd = -1;
    int regionSize = 0;
    int regionCount = 0;
    int regionsPerMap = 1;
    void** regions = nullptr;
};

// A main database file: the Unix layer's file for its data, after it in the
// same room, and a descriptor of this layer's own for the locks.
struct LockFile
{
    sqlite3_file base;
    sqlite3_file* data;
    const char* path;
    int lockFd;
    int level;
    Shm* shm;
};

constexpr std::size_t kDataOffset = (sizeof(LockFile) + 15) & ~std::size_t{15};

LockFile* Of(sqlite3_file* file)
{
    return reinterpret_cast<LockFile*>(file);
}

// 0, or the errno of the refused lock.
int SetLock(int fd, short type, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    int rc = 0;
    do
        rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

int Refused(int err, int ioerr)
{
    return err == EAGAIN || err == EACCES ? SQLITE_BUSY : ioerr;
}

// Whether another description holds a lock that a write lock of the range
// would conflict with: F_UNLCK, F_RDLCK or F_WRLCK; -1 when it cannot be asked.
int HeldBy(int fd, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 ? lock.l_type : -1;
}

int Lock(sqlite3_file* file, int level)
{
    LockFile* f = Of(file);
    if (f->level >= level)
        return SQLITE_OK;
    // The pending byte is held while a reader comes in and before a writer
    // waits for the readers to leave.
    if (level == SQLITE_LOCK_SHARED || (level == SQLITE_LOCK_EXCLUSIVE && f->level < SQLITE_LOCK_PENDING))
    {
        if (int err = SetLock(f->lockFd, level == SQLITE_LOCK_SHARED ? F_RDLCK : F_WRLCK, kPendingByte, 1))
            return Refused(err, SQLITE_IOERR_LOCK);
        if (level == SQLITE_LOCK_EXCLUSIVE)
            f->level = SQLITE_LOCK_PENDING;
    }
    if (level == SQLITE_LOCK_SHARED)
    {
        const int err = SetLock(f->lockFd, F_RDLCK, kSharedFirst, kSharedSize);
        const int released = SetLock(f->lockFd, F_UNLCK, kPendingByte, 1);
        if (err)
            return Refused(err, SQLITE_IOERR_LOCK);
        if (released)
        {
            SetLock(f->lockFd, F_UNLCK, 0, 0);
            return SQLITE_IOERR_UNLOCK;
        }
        f->level = SQLITE_LOCK_SHARED;
        return SQLITE_OK;
    }
    const int err = level == SQLITE_LOCK_RESERVED ? SetLock(f->lockFd, F_WRLCK, kReservedByte, 1)
                                                  : SetLock(f->lockFd, F_WRLCK, kSharedFirst, kSharedSize);
    if (err)
        return Refused(err, SQLITE_IOERR_LOCK);
    f->level = level;
    return SQLITE_OK;
}

int Unlock(sqlite3_file* file, int level)
{
    LockFile* f = Of(file);
    if (f->level <= level)
        return SQLITE_OK;
    if (f->level > SQLITE_LOCK_SHARED)
    {
        if (level == SQLITE_LOCK_SHARED && SetLock(f->lockFd, F_RDLCK, kSharedFirst, kSharedSize))
            return SQLITE_IOERR_RDLOCK;
        if (SetLock(f->lockFd, F_UNLCK, kPendingByte, 2))
            return SQLITE_IOERR_UNLOCK;
        f->level = SQLITE_LOCK_SHARED;
    }
    if (level == SQLITE_LOCK_NONE && SetLock(f->lockFd, F_UNLCK, 0, 0))
        return SQLITE_IOERR_UNLOCK;
    f->level = level;
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    LockFile* f = Of(file);
    if (f->level > SQLITE_LOCK_SHARED)
    {
        *reserved = 1;
        return SQLITE_OK;
    }
    const int held = HeldBy(f->lockFd, kReservedByte, 1);
    if (held < 0)
        return SQLITE_IOERR_CHECKRESERVEDLOCK;
    *reserved = held != F_UNLCK;
    return SQLITE_OK;
}

void CloseShm(Shm* shm)
{
    for (int i = 0; i < shm->regionCount; i += shm->regionsPerMap)
        ::munmap(shm->regions[i], static_cast<std::size_t>(shm->regionSize) * shm->regionsPerMap);
    sqlite3_free(shm->regions);
    if (shm->fd >= 0)
        ::close(shm->fd);
    sqlite3_free(shm);
}

// Opens the -shm file with the database file's mode and owner and joins its
// users: the first one (no lock on the in-use byte) clears it first.
int OpenShm(LockFile* f)
{
    struct stat db = {};
    if (::fstat(f->lockFd, &db) != 0)
        return SQLITE_IOERR_FSTAT;
    char* name = sqlite3_mprintf("%s-shm", f->path);
    if (!name)
        return SQLITE_IOERR_NOMEM;
    const mode_t mode = db.st_mode & 0777;
    const int fd = ::open(name, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    sqlite3_free(name);
    if (fd < 0)
        return SQLITE_CANTOPEN;
    Shm* shm = static_cast<Shm*>(sqlite3_malloc(sizeof(Shm)));
    if (!shm)
    {
        ::close(fd);
        return SQLITE_IOERR_NOMEM;
    }
    *shm = Shm{};
    shm->fd = fd;
    struct stat st = {};
    if (::fstat(fd, &st) == 0)
    {
        // A new file: its mode is the database's, not the umask's.
        if (st.st_size == 0 && (st.st_mode & 0777) != mode)
            ::fchmod(fd, mode);
        if (::geteuid() == 0 && (st.st_uid != db.st_uid || st.st_gid != db.st_gid))
        {
            const int owned = ::fchown(fd, db.st_uid, db.st_gid);
            (void)owned;
        }
    }
    int rc = SQLITE_OK;
    const int held = HeldBy(fd, kShmInUse, 1);
    if (held < 0)
        rc = SQLITE_IOERR_LOCK;
    else if (held == F_WRLCK)
        rc = SQLITE_BUSY; // another one is clearing it
    else if (held == F_UNLCK)
    {
        // Left over from users who are gone: nothing in it is current.
        if (int err = SetLock(fd, F_WRLCK, kShmInUse, 1))
            rc = Refused(err, SQLITE_IOERR_LOCK);
        else if (::ftruncate(fd, 3) != 0)
            rc = SQLITE_IOERR_SHMOPEN;
    }
    if (rc == SQLITE_OK)
    {
        if (int err = SetLock(fd, F_RDLCK, kShmInUse, 1))
            rc = Refused(err, SQLITE_IOERR_LOCK);
    }
    if (rc != SQLITE_OK)
    {
        CloseShm(shm);
        return rc;
    }
    f->shm = shm;
    return SQLITE_OK;
}

int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** at)
{
    LockFile* f = Of(file);
    *at = nullptr;
    if (!f->shm)
    {
        if (int rc = OpenShm(f); rc != SQLITE_OK)
            return rc;
    }
    Shm* shm = f->shm;
    if (shm->regionCount == 0)
    {
        const long page = ::sysconf(_SC_PAGESIZE);
        shm->regionSize = regionSize;
        shm->regionsPerMap = page > regionSize ? static_cast<int>(page / regionSize) : 1;
    }
    if (regionSize != shm->regionSize)
        return SQLITE_IOERR_SHMMAP;
    if (region >= shm->regionCount)
    {
        const int wanted = (region + shm->regionsPerMap) / shm->regionsPerMap * shm->regionsPerMap;
        const off_t bytes = static_cast<off_t>(wanted) * regionSize;
        struct stat st = {};
        if (::fstat(shm->fd, &st) != 0)
            return SQLITE_IOERR_SHMSIZE;
        if (st.st_size < bytes)
        {
            if (!extend)
                return SQLITE_OK;
            // A byte written at the end of each page gives the file its
            // blocks now rather than a fault on a full disk later.
            constexpr off_t kPage = 4096;
            for (off_t p = st.st_size / kPage; p < bytes / kPage; ++p)
            {
                if (::pwrite(shm->fd, "", 1, p * kPage + kPage - 1) != 1)
                    return SQLITE_IOERR_SHMSIZE;
            }
        }
        void** regions = static_cast<void**>(
            sqlite3_realloc64(shm->regions, sizeof(void*) * static_cast<unsigned>(wanted)));
        if (!regions)
            return SQLITE_IOERR_NOMEM;
        shm->regions = regions;
        while (shm->regionCount < wanted)
        {
            const std::size_t length = static_cast<std::size_t>(regionSize) * shm->regionsPerMap;
            void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, shm->fd,
                               static_cast<off_t>(shm->regionCount) * regionSize);
            if (map == MAP_FAILED)
                return SQLITE_IOERR_SHMMAP;
            for (int i = 0; i < shm->regionsPerMap; ++i)
                shm->regions[shm->regionCount + i] =
                    static_cast<char*>(map) + static_cast<std::size_t>(regionSize) * i;
            shm->regionCount += shm->regionsPerMap;
        }
    }
    *at = shm->regions[region];
    return SQLITE_OK;
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    Shm* shm = Of(file)->shm;
    if (!shm)
        return SQLITE_IOERR_SHMLOCK;
    const short type = (flags & SQLITE_SHM_UNLOCK)   ? F_UNLCK
                       : (flags & SQLITE_SHM_SHARED) ? F_RDLCK
                                                     : F_WRLCK;
    if (int err = SetLock(shm->fd, type, kShmBase + offset, count))
        return type == F_UNLCK ? SQLITE_IOERR_SHMLOCK : Refused(err, SQLITE_IOERR_SHMLOCK);
    return SQLITE_OK;
}

void ShmBarrier(sqlite3_file*)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

int ShmUnmap(sqlite3_file* file, int deleteFile)
{
    LockFile* f = Of(file);
    if (!f->shm)
        return SQLITE_OK;
    // Asked for by the last user only, who holds the database exclusively.
    if (deleteFile)
    {
        if (char* name = sqlite3_mprintf("%s-shm", f->path))
        {
            ::unlink(name);
            sqlite3_free(name);
        }
    }
    CloseShm(f->shm);
    f->shm = nullptr;
    return SQLITE_OK;
}

int Close(sqlite3_file* file)
{
    LockFile* f = Of(file);
    if (f->shm)
        ShmUnmap(file, 0);
    if (f->lockFd >= 0)
        ::close(f->lockFd);
    f->lockFd = -1;
    return f->data->pMethods->xClose(f->data);
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xRead(data, buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xWrite(data, buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xTruncate(data, size);
}

int Sync(sqlite3_file* file, int flags)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xSync(data, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xFileSize(data, size);
}

int FileControl(sqlite3_file* file, int op, void* arg)
{
    LockFile* f = Of(file);
    if (op == SQLITE_FCNTL_LOCKSTATE)
    {
        *static_cast<int*>(arg) = f->level;
        return SQLITE_OK;
    }
    // Whether a connection elsewhere reads the log (holds a read mark).
    if (op == SQLITE_FCNTL_EXTERNAL_READER)
    {
        int held = F_UNLCK;
        if (f->shm && (held = HeldBy(f->shm->fd, kShmBase + 3, SQLITE_SHM_NLOCK - 3)) < 0)
            return SQLITE_IOERR_LOCK;
        *static_cast<int*>(arg) = held != F_UNLCK;
        return SQLITE_OK;
    }
    return f->data->pMethods->xFileControl(f->data, op, arg);
}

int SectorSize(sqlite3_file* file)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xSectorSize(data);
}

int DeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* data = Of(file)->data;
    return data->pMethods->xDeviceCharacteristics(data);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** at)
{
    sqlite3_file* data = Of(file)->data;
    if (data->pMethods->iVersion < 3 || !data->pMethods->xFetch)
    {
        *at = nullptr;
        return SQLITE_OK;
    }
    return data->pMethods->xFetch(data, offset, amount, at);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* at)
{
    sqlite3_file* data = Of(file)->data;
    if (data->pMethods->iVersion < 3 || !data->pMethods->xUnfetch)
        return SQLITE_OK;
    return data->pMethods->xUnfetch(data, offset, at);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // Other files (journals, the -wal, temporary files) take no locks: the
    // Unix layer's own, in the whole room.
    if (!name || !(flags & SQLITE_OPEN_MAIN_DB))
        return gUnix->xOpen(gUnix, name, file, flags, outFlags);
    LockFile* f = Of(file);
    f->base.pMethods = nullptr;
    sqlite3_file* data = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kDataOffset);
    int opened = 0;
    if (int rc = gUnix->xOpen(gUnix, name, data, flags, &opened); rc != SQLITE_OK)
        return rc;
    const bool readOnly = (opened & SQLITE_OPEN_READONLY) != 0;
    const int lockFd = ::open(name, (readOnly ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_CLOEXEC);
    // The lock descriptor must be of the file the Unix layer opened: the
    // name still leads to its file, and to this descriptor's.
    struct stat own = {}, named = {};
    int moved = 1;
    if (lockFd < 0 || ::fstat(lockFd, &own) != 0 ||
        data->pMethods->xFileControl(data, SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved ||
        ::stat(name, &named) != 0 || named.st_dev != own.st_dev || named.st_ino != own.st_ino)
    {
        if (lockFd >= 0)
            ::close(lockFd);
        data->pMethods->xClose(data);
        return SQLITE_CANTOPEN;
    }
    f->data = data;
    f->path = name;
    f->lockFd = lockFd;
    f->level = SQLITE_LOCK_NONE;
    f->shm = nullptr;
    f->base.pMethods = &kMethods;
    if (outFlags)
        *outFlags = opened;
    return SQLITE_OK;
}

} // namespace SZK_LOCAL

} // namespace

const char* OfdLockVfs()
{
    static std::once_flag once;
    static const char* name = nullptr;
    std::call_once(once,
                   []
                   {
                       SZK_LOCAL::gUnix = sqlite3_vfs_find("unix");
                       if (!SZK_LOCAL::gUnix)
                           return;
                       SZK_LOCAL::gVfs = *SZK_LOCAL::gUnix;
                       SZK_LOCAL::gVfs.pNext = nullptr;
                       SZK_LOCAL::gVfs.zName = "szk-ofd";
                       SZK_LOCAL::gVfs.szOsFile =
                           static_cast<int>(SZK_LOCAL::kDataOffset) + SZK_LOCAL::gUnix->szOsFile;
                       SZK_LOCAL::gVfs.xOpen = SZK_LOCAL::Open;
                       if (sqlite3_vfs_register(&SZK_LOCAL::gVfs, 1) == SQLITE_OK)
                           name = SZK_LOCAL::gVfs.zName;
                   });
    return name;
}

} // namespace szk::engine
