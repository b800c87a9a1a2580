#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include "platform/runtime/result.h"

namespace sys {

enum class Access { Read, ReadWrite };

/// Exclusive fails as InUse while any other File is open on the path, in this process or another,
/// and makes every other open fail so. On Windows another program may still read the file beside it, if it
/// shares deleting.
enum class Share { Shared, Exclusive };

enum class Creation { MustExist, CreateIfMissing, MustBeNew, Truncate };

/// Refuse: an open of a symbolic link, or on Windows of any reparse point, fails as Io without reaching
/// what it leads to. For a file read by a name that the program did not make.
enum class Links { Follow, Refuse };

struct OpenMode {
    Access access = Access::Read;
    Share share = Share::Shared;
    Creation creation = Creation::MustExist;
    Links links = Links::Follow;
};

enum class LockKind { Shared, Exclusive };
enum class Wait { No, Yes };

/// An open file. Its locks are its own, not the process's, and end with it or with the process.
class File {
public:
    /// Locks may lie beyond the end of the file, up to here. On Windows, and on Linux on a network share,
    /// every File locks the byte here, shared or for an exclusive File alone: that is its share mode to
    /// other Files, and it tells them from another program that holds the file for a moment.
    static constexpr qint64 kLockLimit = qint64{1} << 62;

    virtual ~File() = default;

    /// As spelled on disk.
    virtual const QString& Path() const = 0;
    virtual Result<qint64> Size() const = 0;
    /// The count of bytes read, which is short only at the end of the file.
    virtual Result<qint64> Read(qint64 offset, std::span<char> into) const = 0;
    /// Others see the bytes at once; they survive a power cut only after Sync, which has the disk empty
    /// its own cache too (fdatasync; FlushFileBuffers). A failed write may have written a first part.
    virtual Status Write(qint64 offset, QByteArrayView bytes) = 0;
    virtual Status Resize(qint64 size) = 0;
    virtual Status Sync() = 0;

    /// Whether unlocking a part of what one Lock took frees that part for others at once. Windows can
    /// split no lock, so there the part stays locked to others until the rest is unlocked too.
    static const bool kUnlocksInPart;

    /// Wait::Yes waits for another File's lock up to this long, as a database's busy timeout does, and then
    /// fails as InUse: a copy of the program that froze while it held a lock must stop no other for good.
    static constexpr std::chrono::milliseconds kLockPatience{3000};

    /// On Linux advisory: it stops other locks, never a read or a write. On Windows mandatory: no other
    /// File may read or write the bytes it covers, which is why every lock lies past the data. InUse
    /// when refused. An exclusive lock needs Access::ReadWrite.
    virtual Status Lock(qint64 offset, qint64 length, LockKind kind, Wait wait) = 0;
    virtual Status Unlock(qint64 offset, qint64 length) = 0;
};

// The attribute bits of a directory entry, as Windows numbers them.
inline constexpr quint32 kAttrReadOnly = 0x1;
inline constexpr quint32 kAttrHidden = 0x2;
inline constexpr quint32 kAttrSystem = 0x4;
inline constexpr quint32 kAttrDirectory = 0x10;
inline constexpr quint32 kAttrArchive = 0x20;
/// Elsewhere: neither a file nor a folder, but a pipe, a socket or a device.
inline constexpr quint32 kAttrDevice = 0x40;
inline constexpr quint32 kAttrNormal = 0x80;
inline constexpr quint32 kAttrTemporary = 0x100;
inline constexpr quint32 kAttrReparsePoint = 0x400;
inline constexpr quint32 kAttrCompressed = 0x800;

struct FileInfo {
    QString name; ///< as spelled on disk, without the folder
    bool isFolder = false;
    bool isReadOnly = false;
    qint64 size = 0;
    QDateTime modified, accessed, created;
    bool isLink = false;
    /// The system's own on Windows. Elsewhere every file has the archive bit, a name that begins with
    /// a dot is hidden, and a symbolic link is a reparse point.
    quint32 attributes = 0;
};

struct DiskSpace {
    qint64 free = 0, total = 0;
};

/// Every touch of the disk; replaced through Seam<FileSystem>. Paths are matched without regard to
/// case (an exact match wins), and a backslash in them is a separator.
///
/// Windows: a virus scanner, the search indexer or a backup program often holds a file for a moment after
/// it was written. Where another program's hold stands in the way, Open, Remove and Rename try again for
/// up to two seconds, the program's windows drawn meanwhile, before they fail as InUse; where a File of
/// this layer stands in the way, in any process, they fail at once. The failure tells the two apart by
/// Failure::byAnotherProgram. A folder is renamed so too while another program may hold a file inside it.
/// An absolute path too long for the system's usual limit takes the long form, and a path with a level
/// that NameRefusal refuses fails as Io, since Windows would reach another file by it.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Result<std::unique_ptr<File>> Open(const QString& path, OpenMode mode) = 0;
    virtual Result<FileInfo> Info(const QString& path) = 0;
    /// The entries of a folder, sorted by name, without "." and "..".
    virtual Result<std::vector<FileInfo>> List(const QString& folder) = 0;
    /// InUse while any File is open on it, or another program holds it. A symbolic link is removed itself,
    /// whatever holds the file that it leads to.
    virtual Status Remove(const QString& path) = 0;
    /// Atomically puts a file or folder in the place of `to`. InUse while a File is open on either name,
    /// or another program holds one.
    virtual Status Rename(const QString& from, const QString& to) = 0;
    /// Rename for a file, never over another: while `to` exists, in any case, it fails as Io with EEXIST
    /// and nothing moves. A symbolic link is moved itself.
    virtual Status RenameNew(const QString& from, const QString& to) = 0;
    virtual Status MakeFolder(const QString& path) = 0;
    /// The folder must be empty.
    virtual Status RemoveFolder(const QString& path) = 0;
    /// Makes the creations, removals and renames in the folder survive a power cut: on Linux by fsync of
    /// the folder; on Windows by FlushFileBuffers of the folder's handle, which has NTFS, ReFS, FAT and exFAT
    /// write its entries and the disk empty its cache. A share that has no such flush (its server keeps the
    /// entries) counts as synced on either system.
    virtual Status SyncFolder(const QString& folder) = 0;
    virtual Result<DiskSpace> Space(const QString& path) = 0;
    /// Whether a removal in the folder (as spelled on disk) takes the file's name away at once, whatever else
    /// holds the file: true on Linux on a local file system. Windows keeps the name of a file that another
    /// program holds with delete sharing until the last handle closes ("marks a file for deletion on close"),
    /// and a share may keep it too. False where it cannot be told.
    virtual bool RemovesAtOnce(const QString& folder) {
        (void)folder;
        return false;
    }
};

FileSystem& Disk();

} // namespace sys
