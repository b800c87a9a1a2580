#include "platform/system/file_system.h"

#include <QDir>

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
            .isLink = entry.isSymLink(),
            .attributes = AttributesOf(entry)};
}

std::vector<FileInfo> ListFolder(const QString& folder) {
    const auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    std::vector<FileInfo> entries;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(everything, QDir::Name | QDir::IgnoreCase))
        entries.push_back(Describe(entry));
    return entries;
}

FileSystem& Disk() {
    return Seam<FileSystem>::Or(NativeDisk());
}

} // namespace sys
