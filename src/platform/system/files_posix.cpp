#include <sys/stat.h>
#include <QFile>

#include "platform/system/files.h"
#include "platform/system/native.h"

namespace sys {

qsizetype RootLength(const QString& path) {
    return path.startsWith(u'/') || path.startsWith(u'\\') ? 1 : 0;
}

bool StartsWithDrive(const QString& path) {
    return path.startsWith(u'/');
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
