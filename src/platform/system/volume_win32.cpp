#include <QDir>
#include <array>

#include "platform/system/files.h"
#include "platform/system/native_win32.h"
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

/// "C" or "C:".
bool IsDriveAlone(const QString& path) {
    const QChar letter = path.isEmpty() ? QChar() : path[0].toUpper();
    return letter >= u'A' && letter <= u'Z' && (path.size() == 1 || (path.size() == 2 && path[1] == u':'));
}

/// A share has no letter, and goes by its name.
QString DriveOf(const QString& root) {
    return root.size() >= 2 && root[1] == u':' ? root.left(1).toUpper() : QDir::toNativeSeparators(root);
}

} // namespace

Volume Volumes::Of(const QString& path) const {
    QString existing = IsDriveAlone(path) ? path.left(1) + ":/" : Resolve(path);
    if (!IsAbsolutePath(existing))
        return {Volume::NoRoot};
    // A share named by its server is remote whether or not the server answers.
    if (existing.startsWith(u"//")) {
        const QString root = existing.left(RootLength(existing));
        return {Volume::Remote, root, DriveOf(root)};
    }
    // The root that the system names for a long path would be in the long form too.
    while (existing.size() > RootLength(existing) &&
           (!QFileInfo::exists(existing) || existing.size() >= kLongPath))
        existing = FolderOf(existing);
    std::array<wchar_t, MAX_PATH + 1> root{};
    if (!GetVolumePathNameW(WidePath(existing).c_str(), root.data(), DWORD(root.size())))
        return {Volume::NoRoot};
    const std::wstring found(root.data());
    const QString mounted = QDir::fromNativeSeparators(QString::fromStdWString(found));
    return {KindOf(found), mounted, DriveOf(mounted)};
}

// Every share takes its locks to its server.
QByteArray MountTable::Text() const {
    return {};
}

} // namespace sys
