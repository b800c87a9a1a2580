#pragma once

#include <windows.h>

#include <QString>
#include <functional>
#include <string>

#include "platform/system/native.h"

// What the Windows sources of this folder share.
namespace sys {

/// Paths from this long on reach past what the system's functions take as they are (MAX_PATH, and less for
/// a folder that is made, which must leave room for a file name of 8.3).
inline constexpr qsizetype kLongPath = MAX_PATH - 12;

/// With backslashes, as the system's functions take it. An absolute path of kLongPath or more gets the
/// form "\\?\C:\..." or "\\?\UNC\server\share\...", which reaches up to 32,767 characters.
std::wstring WidePath(const QString& path);
/// What that form takes, less its "\\?\UNC\".
inline constexpr qsizetype kLongestPath = 32'767 - 8;

/// Refuses a path with a level that NameRefusal refuses: Windows would take a level that ends in a dot or a
/// space for the name without them, and a device's name for the device.
Status CheckLevels(const QString& path, const char* verb);

/// ERROR_DISK_QUOTA_EXCEEDED, a user's spent share of a disk, which MinGW's header lacks.
inline constexpr DWORD kDiskQuotaExceeded = 1295;

/// The system's words for a Windows error code, without the final full stop.
QString WindowsErrorText(DWORD code);

/// As OsFailure, for a Windows error code: the failure's code is the errno that means the same, so that
/// callers tell a full disk or a file in use alike on every system, and its system code is the code.
/// The system's words for the code are the reason, unless one is given.
Failure WindowsFailure(const char* verb, const QString& path, DWORD code, const QString& reason = {});
/// For the error of the call that has just failed.
inline Failure LastFailure(const char* verb, const QString& path) {
    const DWORD code = GetLastError();
    return WindowsFailure(verb, path, code);
}

/// The error of the printing call that has just failed, which the spooler does not always give.
inline DWORD PrintingError() {
    const DWORD code = GetLastError();
    return code ? code : ERROR_NOT_READY;
}

/// The outcome of a call that has just returned `done`.
inline Status Checked(BOOL done, const char* verb, const QString& path) {
    return done ? Status() : LastFailure(verb, path);
}

/// The file of a loaded executable or library.
std::wstring ModulePath(HMODULE module);

/// Runs `call`, which calls into dbghelp, while no other thread does: dbghelp is single-threaded. False,
/// without running it, on a thread that is inside dbghelp already, having faulted there.
bool WithDebugHelp(const std::function<void()>& call);

} // namespace sys
