#include "platform/system/native_win32.h"

#include <QDir>
#include <array>

#include "platform/system/files.h"

namespace sys {
namespace {

constexpr std::pair<DWORD, int> kErrnoOf[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_SHARING_VIOLATION, EWOULDBLOCK},
    {ERROR_LOCK_VIOLATION, EWOULDBLOCK},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    // The user's share of the disk is spent, which is EDQUOT elsewhere; this C library has no such errno.
    {kDiskQuotaExceeded, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TIMEOUT, ETIMEDOUT},
    {ERROR_SEM_TIMEOUT, ETIMEDOUT},
    {ERROR_NOT_SUPPORTED, ENOTSUP},
    {ERROR_INVALID_PARAMETER, EINVAL},
    // A name or path that no file could have: not a missing one.
    {ERROR_INVALID_NAME, EINVAL},
    {ERROR_BAD_PATHNAME, EINVAL},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    // A drive with no medium, or one that was pulled out.
    {ERROR_NOT_READY, ENODEV},
    // The network drive under an open file has gone.
    {ERROR_NETNAME_DELETED, ENOTCONN},
    {ERROR_UNEXP_NET_ERR, ENOTCONN},
    {ERROR_DEV_NOT_EXIST, ENOTCONN},
    {ERROR_VC_DISCONNECTED, ENOTCONN},
    {ERROR_NETWORK_UNREACHABLE, ENETDOWN},
};

int ErrnoOf(DWORD code) {
    for (const auto& [windows, posix] : kErrnoOf) {
        if (windows == code)
            return posix;
    }
    return EIO;
}

} // namespace

void Descriptor::Close(Native number) {
    CloseHandle(reinterpret_cast<HANDLE>(number));
}

std::wstring WidePath(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    const bool is_unc = native.startsWith(uR"(\\)") && RootLength(native) > 2;
    const bool is_device = native.startsWith(uR"(\\?\)") || native.startsWith(uR"(\\.\)");
    if (native.size() < kLongPath || is_device || !(StartsWithDrive(native) || is_unc))
        return native.toStdWString();
    // That form is taken letter for letter: no "." or ".." levels, and backslashes alone.
    const QString clean = QDir::toNativeSeparators(QDir::cleanPath(path));
    return (is_unc ? R"(\\?\UNC\)" + clean.mid(2) : R"(\\?\)" + clean).toStdWString();
}

Status CheckLevels(const QString& path, const char* verb) {
    if (path.size() > kLongestPath)
        return WindowsFailure(verb, path, ERROR_FILENAME_EXCED_RANGE);
    const qsizetype root = RootLength(path);
    QString folder = path.left(root);
    for (const QString& level :
         QString(path.sliced(root)).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (level == u"." || level == u"..")
            continue;
        if (const QString refusal = NameRefusal(folder, level); !refusal.isEmpty())
            return WindowsFailure(verb, path, ERROR_INVALID_NAME, refusal);
        folder = JoinPath(folder, level);
    }
    return {};
}

QString WindowsErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString words = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    if (words.endsWith(u'.'))
        words.chop(1);
    return words.isEmpty() ? QString("Error %1").arg(code) : words;
}

Failure WindowsFailure(const char* verb, const QString& path, DWORD code, const QString& reason) {
    Failure failure =
        OsFailure(verb, path, ErrnoOf(code), reason.isEmpty() ? WindowsErrorText(code) : reason);
    failure.systemCode = int(code);
    return failure;
}

std::wstring ModulePath(HMODULE module) {
    std::array<wchar_t, 32768> path{};
    return std::wstring(path.data(), GetModuleFileNameW(module, path.data(), DWORD(path.size())));
}

} // namespace sys
