#include <windows.h>

#include "platform/system/host.h"

namespace sys {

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
