#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/spelling.h"

namespace sys {
namespace {

/// What NTFS, FAT32 and exFAT take in one name, in UTF-16 units.
constexpr qsizetype kLongestName = 255;
const QString kForbidden = R"(\/:*?"<>|)";

bool IsSeparator(QChar character) {
    return character == u'/' || character == u'\\';
}

/// The devices' names, which every folder has already; COM and LPT take the superscript digits 1 to 3 too.
bool IsDeviceName(const QString& name) {
    QString base = name.left(name.indexOf(u'.'));
    while (base.endsWith(u' '))
        base.chop(1);
    base = base.toUpper();
    static const QStringList kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (kDevices.contains(base))
        return true;
    const bool numbered = base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT"));
    return numbered &&
           ((base[3] >= u'0' && base[3] <= u'9') || QStringView(u"\u00b9\u00b2\u00b3").contains(base[3]));
}

/// The volume and index that tell a file apart from every other one.
std::optional<std::tuple<DWORD, DWORD, DWORD>> IdentityOf(const QString& path) {
    constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const QString resolved = Resolve(path);
    if (!CheckLevels(resolved, "find"))
        return std::nullopt;
    const Descriptor handle(reinterpret_cast<Descriptor::Native>(
        CreateFileW(WidePath(resolved).c_str(), 0, kAnyShare, nullptr, OPEN_EXISTING,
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

QString NameRefusal(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return "no file can have that name";
    if (name.size() > kLongestName)
        return "the name is longer than the file system allows";
    if (JoinPath(folder, name).size() > kLongestPath)
        return "the path is longer than the system allows";
    if (IsDeviceName(name))
        return "Windows keeps that name for a device";
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return "Windows drops a dot or a space at the end of a name";
    for (const QChar character : name) {
        if (character.unicode() < 0x20 || kForbidden.contains(character))
            return "Windows allows no control character and none of " + kForbidden + " in a name";
    }
    return {};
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
