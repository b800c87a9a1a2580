#include "platform/system/file_system.h"

#include <QFileInfo>

#include "platform/system/native.h"
#include "platform/system/seam.h"

namespace sys {

FileInfo Describe(const QFileInfo& entry) {
    return {.name = entry.fileName(),
            .isFolder = entry.isDir(),
            .isReadOnly = !entry.permission(QFile::WriteOwner),
            .size = entry.isDir() ? 0 : entry.size(),
            .modified = entry.lastModified(),
            .accessed = entry.lastRead(),
            .created = entry.birthTime().isValid() ? entry.birthTime() : entry.lastModified(),
            .isLink = entry.isSymLink()};
}

FileSystem& Disk() {
    return Seam<FileSystem>::Or(NativeDisk());
}

} // namespace sys
