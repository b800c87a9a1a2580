#pragma once

#include <windows.h>

#include <QString>
#include <functional>
#include <string>

#include "platform/system/native.h"

// What the Windows sources of this folder share.
namespace sys {

/// With backslashes, as the system's functions take it.
std::wstring WidePath(const QString& path);

/// The system's words for a Windows error code, without the final full stop.
QString WindowsErrorText(DWORD code);

/// As OsFailure, for a Windows error code: the failure's code is the errno that means the same, so that
/// callers tell a full disk or a file in use alike on every system, and its system code is the code.
Failure WindowsFailure(const char* verb, const QString& path, DWORD code);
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
