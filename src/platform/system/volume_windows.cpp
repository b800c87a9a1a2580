#include <QDir>
#include <array>

#include "platform/system/files.h"
#include "platform/system/native_windows.h"
#include "platform/system/volume.h"

namespace sys {
namespace {

constexpr std::pair<UINT, Volume::Kind> kKindsByDriveType[] = {
    {DRIVE_NO_ROOT_DIR, Volume::NoRoot}, {DRIVE_REMOVABLE, Volume::Removable},
    {DRIVE_FIXED, Volume::Fixed},        {DRIVE_REMOTE, Volume::Remote},
    {DRIVE_CDROM, Volume::Optical},      {DRIVE_RAMDISK, Volume::Memory},
};

Volume::Kind KindOf(const std::wstring& root) {
    const UINT type = GetDriveTypeW(root.c_str());
    for (const auto& [drive_type, kind] : kKindsByDriveType) {
        if (drive_type == type)
            return kind;
    }
    return Volume::Unknown;
}

} // namespace

Volume Volumes::Of(const QString& path) const {
    QString existing = Resolve(path);
    if (!IsAbsolutePath(existing))
        return {Volume::NoRoot};
    // A share named by its server is remote whether or not the server answers.
    if (existing.startsWith(u"//"))
        return {Volume::Remote, existing.left(RootLength(existing))};
    while (existing.size() > RootLength(existing) && !QFileInfo::exists(existing))
        existing = FolderOf(existing);
    std::array<wchar_t, MAX_PATH + 1> root{};
    if (!GetVolumePathNameW(WidePath(existing).c_str(), root.data(), DWORD(root.size())))
        return {Volume::NoRoot};
    const std::wstring found(root.data());
    return {KindOf(found), QDir::fromNativeSeparators(QString::fromStdWString(found))};
}

} // namespace sys
