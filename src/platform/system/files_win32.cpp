#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/spelling.h"

namespace sys {
namespace {

bool IsSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

/// The volume and index that tell a file apart from every other one.
std::optional<std::tuple<DWORD, DWORD, DWORD>> IdentityOf(const QString& path) {
    constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const Descriptor handle(reinterpret_cast<Descriptor::Native>(
        CreateFileW(WidePath(Resolve(path)).c_str(), 0, kAnyShare, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
    BY_HANDLE_FILE_INFORMATION file;
    if (handle.Get<HANDLE>() == INVALID_HANDLE_VALUE ||
        !GetFileInformationByHandle(handle.Get<HANDLE>(), &file))
        return std::nullopt;
    return std::tuple(file.dwVolumeSerialNumber, file.nFileIndexHigh, file.nFileIndexLow);
}

} // namespace

qsizetype RootLength(const QString& path) {
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1]))
        return path.startsWith(u'/') || path.startsWith(u'\\') ? 1 : 0;
    // "//server/share/"
    qsizetype end = 2;
    for (int level = 0; level < 2 && end < path.size(); ++level, ++end) {
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
    }
    return std::min(end, path.size());
}

bool StartsWithDrive(const QString& path) {
    return path.size() >= 3 && path[0].isLetter() && path[1] == u':' && IsSeparator(path[2]);
}

bool ExistsAsSpelled(const QString& path) {
    if (path.size() <= RootLength(path))
        return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    const QString name = FileNameOf(path);
    return OtherSpelling(FolderOf(path), name) == name;
}

bool IsSameFile(const QString& one, const QString& other) {
    const auto identity = IdentityOf(one);
    return identity && identity == IdentityOf(other);
}

} // namespace sys
