#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/system/own_entries.h"

namespace sys {

EntryKind KindOf(const QString& path) {
    // As spelled first, as Resolve looks: another spelling is looked for only where that finds nothing.
    const QString spelled = Spelled(path);
    struct stat entry;
    if (::lstat(QFile::encodeName(spelled).data(), &entry) != 0) {
        const int refused = errno;
        const QString resolved = ResolveUnspelled(spelled);
        if (resolved == spelled)
            return refused == ENOENT ? EntryKind::Missing : EntryKind::Other;
        if (::lstat(QFile::encodeName(resolved).data(), &entry) != 0)
            return errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
    }
    return S_ISREG(entry.st_mode)   ? EntryKind::File
           : S_ISDIR(entry.st_mode) ? EntryKind::Folder
                                    : EntryKind::Other;
}

Status RemoveOwnFolder(const QString& path) {
    const QString resolved = Resolve(path);
    const QByteArray name = QFile::encodeName(resolved);
    const Descriptor folder(Uninterrupted(
        [&] { return ::open(name.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK); }));
    if (folder.Get() < 0)
        return OsFailure("open", resolved, errno == ELOOP || errno == ENOTDIR ? EIO : errno,
                         errno == ELOOP || errno == ENOTDIR ? "It is not a folder" : QString());
    // The listing reads through a descriptor of its own, which closedir closes.
    DIR* listing = ::fdopendir(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    if (!listing)
        return OsFailure("list", resolved, errno);
    bool emptied = true;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray entry_name = entry->d_name;
        if (entry_name == "." || entry_name == "..")
            continue;
        struct stat found;
        const bool is_folder = ::fstatat(folder.Get(), entry->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0 &&
                               S_ISDIR(found.st_mode);
        if (is_folder || ::unlinkat(folder.Get(), entry->d_name, 0) != 0)
            emptied = false;
    }
    ::closedir(listing);
    if (!emptied)
        return OsFailure("empty", resolved, ENOTEMPTY);
    // Removes an empty folder only, and never one that a link leads to.
    return ::rmdir(name.data()) == 0 ? Status() : OsFailure("remove", resolved, errno);
}

} // namespace sys
