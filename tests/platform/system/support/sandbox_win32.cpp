#include <windows.h>

#include "platform/system/files.h"
#include "tests/platform/system/support/sandbox.h"

// Changing a file's times is not barred by another handle's share mode, as reading or writing it is.
bool Sandbox::SetModified(const QString& name, const QDateTime& time) const {
    constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const std::wstring path = QString(sys::Resolve(Path(name))).replace(u'/', u'\\').toStdWString();
    const HANDLE file =
        CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, kAnyShare, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // In 100 ns ticks since 1601.
    constexpr qint64 kEpochTicks = 116'444'736'000'000'000;
    const qint64 ticks = kEpochTicks + time.toMSecsSinceEpoch() * 10'000;
    const FILETIME modified{DWORD(ticks), DWORD(ticks >> 32)};
    const bool done = SetFileTime(file, nullptr, nullptr, &modified);
    CloseHandle(file);
    return done;
}

std::shared_ptr<void> Sandbox::HoldSharingDeletion(const QString& path) const {
    constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const std::wstring name = QString(sys::Resolve(path)).replace(u'/', u'\\').toStdWString();
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ, kAnyShare, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    return std::shared_ptr<void>(file, CloseHandle);
}
