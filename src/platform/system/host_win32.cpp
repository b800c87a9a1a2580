#include <windows.h>

#include <array>

#include "platform/system/host.h"

namespace sys {

// The NetBIOS name, in upper case, which the users table and the error records have always held.
QString Host::Name() const {
    std::array<wchar_t, MAX_COMPUTERNAME_LENGTH + 1> name{};
    DWORD length = DWORD(name.size());
    return GetComputerNameW(name.data(), &length) ? QString::fromWCharArray(name.data(), int(length))
                                                  : QString();
}

QString SystemLogFolder() {
    std::array<wchar_t, MAX_PATH + 1> folder{};
    const UINT length = GetSystemDirectoryW(folder.data(), UINT(folder.size()));
    return QString::fromWCharArray(folder.data(), int(length)) + R"(\LogFiles)";
}

// RtlGetVersion tells the truth about the version, where GetVersionEx answers what the program's
// manifest claims to know.
QString Host::SystemVersion() const {
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto get = reinterpret_cast<GetVersion>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!get || get(&info) != 0)
        return "Error using GetVersionEx() ...";
    return WindowsVersionText(
        {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber});
}

} // namespace sys
