#include "platform/system/volume.h"

#include <QStorageInfo>

#include "platform/system/files.h"

namespace sys {
namespace {

constexpr std::pair<const char*, Volume::Kind> kKindsByFileSystem[] = {
    {"nfs", Volume::Remote},   {"nfs4", Volume::Remote},     {"cifs", Volume::Remote},
    {"smb3", Volume::Remote},  {"ceph", Volume::Remote},     {"afs", Volume::Remote},
    {"udf", Volume::Optical},  {"iso9660", Volume::Optical}, {"fuse.sshfs", Volume::Remote},
    {"tmpfs", Volume::Memory}, {"ramfs", Volume::Memory},    {"fuse.gvfsd-fuse", Volume::Remote},
};

bool IsRemovable(const QString& device) {
    // The flag is the whole disk's, which is the parent of a partition.
    const QString entry = QFileInfo("/sys/class/block/" + FileNameOf(device)).canonicalFilePath();
    return !entry.isEmpty() &&
           std::ranges::any_of(std::array{entry, FolderOf(entry)}, [](const QString& disk) {
               QFile flag(disk + "/removable");
               return flag.open(QFile::ReadOnly) && flag.read(1) == "1";
           });
}

Volume::Kind KindOf(const QStorageInfo& storage) {
    for (const auto& [file_system, kind] : kKindsByFileSystem) {
        if (storage.fileSystemType() == file_system)
            return kind;
    }
    return IsRemovable(storage.device()) ? Volume::Removable : Volume::Fixed;
}

} // namespace

QByteArray MountTable::Text() const {
    QFile table("/proc/self/mountinfo");
    return table.open(QFile::ReadOnly) ? table.readAll() : QByteArray();
}

Volume Volumes::Of(const QString& path) const {
    QString existing = Resolve(path);
    if (!IsAbsolutePath(existing))
        return {Volume::NoRoot};
    while (!QFileInfo::exists(existing))
        existing = FolderOf(existing);
    const QStorageInfo storage(existing);
    // Inside a chroot the mount table need not list the root.
    if (!storage.isValid())
        return {Volume::Fixed, "/", "/"};
    return {KindOf(storage), storage.rootPath(), storage.rootPath()};
}

} // namespace sys
