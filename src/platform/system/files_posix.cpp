#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <climits>

#include "platform/system/files.h"
#include "platform/system/native.h"

namespace sys {

qsizetype RootLength(const QString& path) {
    return path.startsWith(u'/') || path.startsWith(u'\\') ? 1 : 0;
}

namespace {

/// Whether the system keeps the file or folder from being changed: immutable or append-only. A file
/// system without these flags refuses the question, and has neither.
bool IsFixed(const QByteArray& name) {
    const Descriptor entry(::open(name.data(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    int flags = 0;
    return entry.Get() >= 0 && ::ioctl(entry.Get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

} // namespace

Status CheckRemovable(const QString& path) {
    // Another copy that holds the file past the wait has its share mode. A pipe is held by nobody.
    const auto opened = Disk().Open(path, {.access = Access::Read, .share = Share::Exclusive});
    if (!opened && opened.Error().osCode != kNoFile)
        return opened.Error();
    // A removal is the folder's change, not the file's: a read-only file in a writable folder goes. It takes
    // the folder's write and search rights, in a sticky folder the file's or the folder's owner, and neither
    // the file nor the folder immutable or append-only.
    const QByteArray name = QFile::encodeName(path), folder = QFile::encodeName(FolderOf(path));
    const auto refused = [&](int code) { return OsFailure("remove", path, code); };
    struct stat file, parent;
    if (::lstat(name.data(), &file) != 0 || ::stat(folder.data(), &parent) != 0)
        return refused(errno);
    if (IsFixed(folder))
        return OsFailure(
            "remove", path, EPERM,
            QString("The folder %1 is marked append-only or immutable").arg(Shown(FolderOf(path))));
    if (::access(folder.data(), W_OK | X_OK) != 0)
        return refused(errno);
    const uid_t me = ::geteuid();
    if ((parent.st_mode & S_ISVTX) && me != 0 && me != file.st_uid && me != parent.st_uid)
        return refused(EPERM);
    return IsFixed(name) ? refused(EPERM) : Status();
}

bool StartsWithDrive(const QString& path) {
    return path.startsWith(u'/');
}

QString NameRefusal(const QString& folder, const QString& name) {
    // A backslash, too, separates the levels of a path here.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QChar(0)))
        return "no file can have that name";
    // The folder's own file system, or the usual limit where it is not there yet.
    const long longest = ::pathconf(QFile::encodeName(folder.isEmpty() ? "." : folder).data(), _PC_NAME_MAX);
    if (QFile::encodeName(name).size() > (longest > 0 ? longest : NAME_MAX))
        return "the name is longer than the file system allows";
    if (QFile::encodeName(JoinPath(folder, name)).size() >= PATH_MAX)
        return "the path is longer than the system allows";
    return {};
}

bool ExistsAsSpelled(const QString& path) {
    struct stat entry;
    return ::lstat(QFile::encodeName(path).data(), &entry) == 0;
}

bool IsSameFile(const QString& one, const QString& other) {
    struct stat a, b;
    return ::stat(QFile::encodeName(Resolve(one)).data(), &a) == 0 &&
           ::stat(QFile::encodeName(Resolve(other)).data(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace sys
