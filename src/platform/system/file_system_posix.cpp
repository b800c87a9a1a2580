#include "platform/system/file_system_posix.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QFileInfo>
#include <QHash>
#include <cstdio>
#include <mutex>

#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/system/seam.h"
#include "platform/system/spelling.h"

namespace sys {
namespace {

constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;

/// The outcome of a system call that has just returned `result`.
Status Checked(long result, const char* verb, const QString& path) {
    return result < 0 ? OsFailure(verb, path, errno) : Status();
}

/// 0, or the errno of the refusal.
int RangeLock(int descriptor, struct flock& range) {
    static RangeLockCall usual;
    return Seam<RangeLockCall>::Or(usual).Set(descriptor, range);
}

/// What a file open through this layer tells of the file system it lies on.
struct FileSystemOf {
    dev_t device = 0;
    long type = 0;
};

const FileSystemTypes& Types() {
    static FileSystemTypes usual;
    return Seam<FileSystemTypes>::Or(usual);
}

QString FolderKey(const QString& path) {
    const QString folder = FolderOf(path);
    return folder.isEmpty() ? "." : folder;
}

/// The file systems of the folders that hold files open through this layer, where such a file lies on its
/// folder's. While one is open, its file system stays mounted and its device number is that file system's
/// alone, so that another file found on that device lies on a file system of that type; and the folder is
/// taken to stay on it, since another mounted over it would hide the open files from every other opener.
/// A type counts only while the answers it came from do: a test may replace them meanwhile.
class OpenFolders {
public:
    std::optional<FileSystemOf> Find(const QString& folder) {
        const std::lock_guard lock(mutex_);
        const auto known = folders_.constFind(folder);
        if (known == folders_.cend() || known->source != &Types())
            return std::nullopt;
        return known->system;
    }

    /// Counts a file just opened in the folder. Whether it counts: it must lie on the folder's file system.
    bool Add(const QString& folder, FileSystemOf system) {
        const auto fits = [&](const Known& known) {
            return known.system.device == system.device && known.source == &Types();
        };
        {
            const std::lock_guard lock(mutex_);
            if (const auto known = folders_.find(folder); known != folders_.end()) {
                known->files += fits(*known);
                return fits(*known);
            }
        }
        struct stat entry;
        if (::stat(QFile::encodeName(folder).data(), &entry) != 0 || entry.st_dev != system.device)
            return false;
        const std::lock_guard lock(mutex_);
        Known& known = folders_[folder];
        if (known.files == 0)
            known = {system, &Types(), 0};
        if (!fits(known))
            return false;
        ++known.files;
        return true;
    }

    void Remove(const QString& folder) {
        const std::lock_guard lock(mutex_);
        if (const auto known = folders_.find(folder); known != folders_.end() && --known->files == 0)
            folders_.erase(known);
    }

private:
    struct Known {
        FileSystemOf system;
        const FileSystemTypes* source = nullptr;
        int files = 0;
    };

    std::mutex mutex_;
    QHash<QString, Known> folders_;
};

OpenFolders& Folders() {
    static OpenFolders& folders = *new OpenFolders; // files may close as the process ends
    return folders;
}

class NativeFile final : public File {
public:
    NativeFile(Descriptor descriptor, QString path, FileSystemOf system)
        : descriptor_(std::move(descriptor)),
          path_(std::move(path)),
          counted_(Folders().Add(FolderKey(path_), system)) {}
    ~NativeFile() override {
        if (counted_)
            Folders().Remove(FolderKey(path_));
    }
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    const QString& Path() const override { return path_; }

    Result<qint64> Size() const override {
        const qint64 size = ::lseek(Number(), 0, SEEK_END);
        VU_TRY(Checked(size, "measure", path_));
        return size;
    }

    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        qint64 done = 0;
        while (done < std::ssize(into)) {
            const auto rest = into.subspan(done);
            const auto count =
                Uninterrupted([&] { return ::pread(Number(), rest.data(), rest.size(), offset + done); });
            VU_TRY(Checked(count, "read", path_));
            if (count == 0)
                break;
            done += count;
        }
        return done;
    }

    Status Write(qint64 offset, QByteArrayView bytes) override {
        while (!bytes.isEmpty()) {
            const auto count =
                Uninterrupted([&] { return ::pwrite(Number(), bytes.data(), bytes.size(), offset); });
            VU_TRY(Checked(count, "write", path_));
            bytes = bytes.sliced(count);
            offset += count;
        }
        return {};
    }

    Status Resize(qint64 size) override {
        return Checked(Uninterrupted([&] { return ::ftruncate(Number(), size); }), "resize", path_);
    }

    Status Sync() override {
        return Checked(Uninterrupted([&] { return ::fdatasync(Number()); }), "save", path_);
    }

    Status Lock(qint64 offset, qint64 length, LockKind kind, Wait wait) override {
        const short type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
        const auto attempt = [&] { return SetLock(type, offset, length); };
        const int refused = wait == Wait::Yes ? WaitForLock(attempt, IsLockConflict) : attempt();
        if (refused == 0)
            return {};
        if (!IsLockConflict(refused))
            return OsFailure("lock", path_, refused);
        Failure failure =
            OsFailure("lock", path_, EWOULDBLOCK, wait == Wait::Yes ? kLockHeldTooLong : QString());
        failure.systemCode = refused;
        return failure;
    }

    Status Unlock(qint64 offset, qint64 length) override {
        const int refused = SetLock(F_UNLCK, offset, length);
        return refused ? OsFailure("unlock", path_, refused) : Status();
    }

private:
    int Number() const { return descriptor_.Get(); }

    /// 0, or the errno of the refusal.
    int SetLock(short type, qint64 offset, qint64 length) {
        struct flock range = {.l_type = type, .l_whence = SEEK_SET, .l_start = offset, .l_len = length};
        return RangeLock(Number(), range);
    }

    Descriptor descriptor_;
    QString path_;
    bool counted_;
};

int FlagsOf(OpenMode mode) {
    // A new file is never made through a link, at its target.
    const bool refuse_links = mode.links == Links::Refuse || mode.creation == Creation::MustBeNew;
    const int access = (mode.access == Access::Read ? O_RDONLY : O_RDWR) | (refuse_links ? O_NOFOLLOW : 0);
    if (mode.creation == Creation::MustExist)
        return access;
    return access | O_CREAT | (mode.creation == Creation::MustBeNew ? O_EXCL : 0);
}

/// Where a flock is no share mode: a CIFS or SMB share sends it to the server as a lock of the whole file,
/// which since Linux 5.5 fails every read and write through another descriptor (EACCES), and NFS takes it
/// as a range lock, which for LOCK_EX needs a descriptor open for writing (EBADF).
constexpr long kNetworkFileSystems[] = {CIFS_SUPER_MAGIC, SMB2_SUPER_MAGIC, SMB_SUPER_MAGIC, NFS_SUPER_MAGIC};

/// What the kernel keeps on a disk or in memory of this computer. ext2, ext3 and ext4 share one type; that of
/// ZFS is in none of the system's headers.
constexpr long kZfsSuperMagic = 0x2fc12fc1;
constexpr long kLocalFileSystems[] = {EXT4_SUPER_MAGIC,      XFS_SUPER_MAGIC,      BTRFS_SUPER_MAGIC,
                                      F2FS_SUPER_MAGIC,      TMPFS_MAGIC,          RAMFS_MAGIC,
                                      OVERLAYFS_SUPER_MAGIC, REISERFS_SUPER_MAGIC, NILFS_SUPER_MAGIC,
                                      MSDOS_SUPER_MAGIC,     EXFAT_SUPER_MAGIC,    kZfsSuperMagic};

bool IsNetworkType(long type) {
    return std::ranges::find(kNetworkFileSystems, type) != std::end(kNetworkFileSystems);
}

/// Takes the share mode of an open file; 0, or the errno of the refusal. That is a flock, which belongs to
/// the open file description as the range locks do, but needs no right to write and never meets one of
/// them. On a network share it is a range lock on the byte at File::kLockLimit instead, as on Windows,
/// which is the share mode of the Windows copies on that share too; there an exclusive one has the file
/// opened anew for writing.
int Claim(Descriptor& file, const QByteArray& name, int flags, Share share, bool on_share) {
    if (!on_share)
        return ::flock(file.Get(), LOCK_NB | (share == Share::Shared ? LOCK_SH : LOCK_EX)) < 0 ? errno : 0;
    if (share == Share::Exclusive && (flags & O_ACCMODE) == O_RDONLY) {
        const int writable = (flags & ~(O_ACCMODE | O_CREAT | O_EXCL)) | O_RDWR | O_CLOEXEC | O_NONBLOCK;
        file = Descriptor(Uninterrupted([&] { return ::open(name.data(), writable); }));
        if (file.Get() < 0)
            return errno;
    }
    struct flock presence = {.l_type = short(share == Share::Shared ? F_RDLCK : F_WRLCK),
                             .l_whence = SEEK_SET,
                             .l_start = File::kLockLimit,
                             .l_len = 1};
    const int refused = RangeLock(file.Get(), presence);
    return IsLockConflict(refused) ? EWOULDBLOCK : refused;
}

/// Lets go of the share mode that Claim took.
void Unclaim(const Descriptor& file, bool on_share) {
    if (!on_share) {
        ::flock(file.Get(), LOCK_UN);
        return;
    }
    struct flock presence = {
        .l_type = F_UNLCK, .l_whence = SEEK_SET, .l_start = File::kLockLimit, .l_len = 1};
    std::ignore = RangeLock(file.Get(), presence);
}

struct Claimed {
    Descriptor file;
    FileSystemOf system;
};

/// Opens the file and takes its share mode. The file system's type is asked of the system unless the folder
/// holds another open file on the same device.
Result<Claimed> OpenAndClaim(const QString& path, int flags, Share share, const char* verb) {
    const QByteArray name = QFile::encodeName(path);
    const std::optional<FileSystemOf> folder = Folders().Find(FolderKey(path));
    while (true) {
        Descriptor file(
            Uninterrupted([&] { return ::open(name.data(), flags | O_CLOEXEC | O_NONBLOCK, kFileMode); }));
        VU_TRY(Checked(file.Get(), verb, path));
        long type = folder ? folder->type : Types().TypeOf(file.Get());
        if (const int refused = Claim(file, name, flags, share, IsNetworkType(type)))
            return OsFailure(verb, path, refused);

        struct stat opened, named;
        VU_TRY(Checked(::fstat(file.Get(), &opened), verb, path));
        if (folder && opened.st_dev != folder->device) {
            // A link or a mount point led elsewhere: the share mode is claimed again where the kind differs.
            const long own = Types().TypeOf(file.Get());
            if (IsNetworkType(own) != IsNetworkType(type)) {
                Unclaim(file, IsNetworkType(type));
                if (const int refused = Claim(file, name, flags, share, IsNetworkType(own)))
                    return OsFailure(verb, path, refused);
            }
            type = own;
        }
        if (S_ISDIR(opened.st_mode))
            return OsFailure(verb, path, EISDIR);
        // A pipe or a device has no size and no places to read at, and one may never end.
        if (!S_ISREG(opened.st_mode))
            return OsFailure(verb, path, kNoFile, "It is no file but a pipe or a device");
        // Someone may have removed or replaced the file between the open and the claim.
        if (opened.st_nlink > 0 || (::stat(name.data(), &named) == 0 && named.st_ino == opened.st_ino))
            return Claimed{std::move(file), {opened.st_dev, type}};
    }
}

/// Keeps everyone else from opening the file for as long as the result lives. A symbolic link is held by
/// nobody, whatever holds the file that it leads to, and neither is a pipe or a device, which this layer
/// never opens: their claim holds nothing.
Result<Descriptor> ClaimAlone(const QString& path, const char* verb) {
    auto claim = OpenAndClaim(path, O_RDONLY | O_NOFOLLOW, Share::Exclusive, verb);
    if (!claim && (claim.Error().osCode == ELOOP || claim.Error().osCode == kNoFile))
        return Descriptor(-1);
    VU_TRY(claim);
    return std::move(claim->file);
}

/// Runs a system call that takes the path as spelled on disk.
Status CallOn(const QString& path, const char* verb, auto call) {
    const QByteArray name = QFile::encodeName(Resolve(path));
    return Checked(call(name.data()), verb, path);
}

/// CallOn, for a call that makes or removes the entry.
Status ChangeOn(const QString& path, const char* verb, auto call) {
    const QString resolved = Resolve(path);
    const EntryChange change(resolved);
    return Checked(call(QFile::encodeName(resolved).data()), verb, path);
}

/// Looks for the path as spelled first, and in other spellings only where `open` finds nothing there:
/// what Resolve would give, without a look before each open. `resolved` is the path opened.
template <class Opened>
Opened OpenSpelled(const QString& path, QString& resolved,
                   const std::function<Opened(const QString&)>& open) {
    resolved = Spelled(path);
    Opened opened = open(resolved);
    if (!opened && opened.Error().osCode == ENOENT) {
        if (const QString other = ResolveUnspelled(resolved); other != resolved) {
            resolved = other;
            opened = open(resolved);
        }
    }
    return opened;
}

class PosixFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<File>> Open(const QString& path, OpenMode mode) override {
        std::optional<EntryChange> change;
        const QString resolved =
            mode.creation == Creation::MustExist ? Resolve(path) : ResolveForChange(path, change);
        auto descriptor = OpenAndClaim(resolved, FlagsOf(mode), mode.share, "open");
        if (!descriptor && descriptor.Error().osCode == ELOOP && mode.links == Links::Refuse)
            return OsFailure("open", resolved, ELOOP, "It is a link to another file");
        VU_TRY(descriptor);
        auto file = std::make_unique<NativeFile>(std::move(descriptor->file), resolved, descriptor->system);
        // Not by O_TRUNC, which would empty the file even when the share mode refuses the open.
        if (mode.creation == Creation::Truncate)
            VU_TRY(file->Resize(0));
        return file;
    }

    Result<FileInfo> Info(const QString& path) override {
        VU_TRY(CallOn(path, "find", [](const char* name) { return ::access(name, F_OK); }));
        return Describe(QFileInfo(Resolve(path)));
    }

    Result<std::vector<FileInfo>> List(const QString& folder) override {
        const QString resolved = Resolve(folder);
        VU_TRY(OpenFolder(resolved, "list"));
        return ListFolder(resolved);
    }

    Status Remove(const QString& path) override {
        QString resolved;
        const auto claim = OpenSpelled<Result<Descriptor>>(
            path, resolved, [](const QString& name) { return ClaimAlone(name, "delete"); });
        VU_TRY(claim);
        const EntryChange change(resolved, true);
        return Checked(::unlink(QFile::encodeName(resolved).data()), "delete", path);
    }

    Status Rename(const QString& from, const QString& to) override {
        const QString source = Resolve(from);
        const QString target = Resolve(to);
        const QByteArray target_name = QFile::encodeName(target);
        const EntryChange arriving(target), leaving(source);
        const auto rename = [&](const char* name) { return ::rename(name, target_name.data()); };
        // The system lets a folder replace nothing but an empty one.
        if (QFileInfo(source).isDir())
            return CallOn(source, "rename", rename);

        const auto source_claim = ClaimAlone(source, "rename");
        VU_TRY(source_claim);
        if (target == source)
            return {};
        const auto target_claim = ClaimAlone(target, "replace");
        if (!target_claim && target_claim.Error().kind != Failure::Missing)
            return target_claim.Error();
        return CallOn(source, "rename", rename);
    }

    Status RenameNew(const QString& from, const QString& to) override {
        const QString source = Resolve(from);
        const QString target = Resolve(to);
        const QByteArray source_name = QFile::encodeName(source), target_name = QFile::encodeName(target);
        const EntryChange arriving(target), leaving(source);
        const auto source_claim = ClaimAlone(source, "rename");
        VU_TRY(source_claim);
        static NoReplaceRename usual;
        const int refused = Seam<NoReplaceRename>::Or(usual).Rename(source_name.data(), target_name.data());
        if (refused == 0)
            return {};
        // NFS takes no flags, but a link refuses an existing name as well.
        if (refused != EINVAL && refused != ENOSYS)
            return OsFailure("rename", from, refused);
        VU_TRY(Checked(::link(source_name.data(), target_name.data()), "rename", from));
        return Checked(::unlink(source_name.data()), "rename", from);
    }

    Status MakeFolder(const QString& path) override {
        return ChangeOn(path, "create", [](const char* name) { return ::mkdir(name, kFolderMode); });
    }

    Status RemoveFolder(const QString& path) override { return ChangeOn(path, "delete", ::rmdir); }

    Status SyncFolder(const QString& folder) override {
        QString resolved;
        const auto opened =
            OpenSpelled<Result<Descriptor>>(folder.isEmpty() ? "." : folder, resolved,
                                            [](const QString& name) { return OpenFolder(name, "save"); });
        VU_TRY(opened);
        // Some file systems (network shares) cannot sync a folder, and have no need to.
        if (::fsync(opened->Get()) < 0 && errno != EINVAL)
            return OsFailure("save", folder, errno);
        return {};
    }

    Result<DiskSpace> Space(const QString& path) override {
        struct statvfs volume;
        VU_TRY(CallOn(path, "measure", [&](const char* name) { return ::statvfs(name, &volume); }));
        return DiskSpace{qint64(volume.f_bavail * volume.f_frsize),
                         qint64(volume.f_blocks * volume.f_frsize)};
    }

    /// A share's client may keep the name of a file removed while it is open elsewhere, as its server does
    /// for a Windows client, and so may a file system in user space or another computer's: only the local
    /// ones that the kernel keeps itself are known to let it go.
    bool RemovesAtOnce(const QString& folder) override {
        const auto known = Folders().Find(folder.isEmpty() ? "." : folder);
        const long type =
            known ? known->type : Types().TypeOfFolder(QFile::encodeName(folder.isEmpty() ? "." : folder));
        return std::ranges::find(kLocalFileSystems, type) != std::end(kLocalFileSystems);
    }

private:
    static Result<Descriptor> OpenFolder(const QString& resolved, const char* verb) {
        const QByteArray name = QFile::encodeName(resolved);
        Descriptor folder(::open(name.data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        VU_TRY(Checked(folder.Get(), verb, resolved));
        return folder;
    }
};

} // namespace

const bool File::kUnlocksInPart = true;

long FileSystemTypes::TypeOf(int descriptor) const {
    struct statfs volume;
    return ::fstatfs(descriptor, &volume) == 0 ? long(volume.f_type) : 0;
}

long FileSystemTypes::TypeOfFolder(const QByteArray& folder) const {
    struct statfs volume;
    return ::statfs(folder.data(), &volume) == 0 ? long(volume.f_type) : 0;
}

int RangeLockCall::Set(int descriptor, struct flock& range) const {
    return Uninterrupted([&] { return ::fcntl(descriptor, F_OFD_SETLK, &range); }) < 0 ? errno : 0;
}

int NoReplaceRename::Rename(const char* from, const char* to) const {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

quint32 AttributesOf(const QFileInfo& entry) {
    const QString name = entry.fileName();
    const bool is_hidden = name.startsWith(u'.') && name != "." && name != "..";
    return (entry.isDir() ? kAttrDirectory : kAttrArchive) |
           (entry.permission(QFile::WriteOwner) ? 0 : kAttrReadOnly) |
           (entry.isSymLink() ? kAttrReparsePoint : 0) | (is_hidden ? kAttrHidden : 0) |
           (entry.exists() && !entry.isDir() && !entry.isFile() ? kAttrDevice : 0);
}

FileSystem& NativeDisk() {
    static PosixFileSystem disk;
    return disk;
}

} // namespace sys
