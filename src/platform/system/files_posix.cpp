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

Status CheckRemovable(const QString& path) {
    // An immutable or append-only file refuses to be opened for writing, as it refuses to be removed.
    const auto opened = Disk().Open(path, {.access = Access::ReadWrite, .share = Share::Exclusive});
    return opened ? Status() : opened.Error();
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
