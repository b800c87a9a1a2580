#include "platform/system/clock.h"
#include "platform/system/native_win32.h"

namespace sys {

QDateTime Clock::Now() const {
    return QDateTime::currentDateTime();
}

Status Clock::AllowSetting(bool allow) {
    HANDLE token = nullptr;
    TOKEN_PRIVILEGES right{.PrivilegeCount = 1};
    right.Privileges[0].Attributes = allow ? SE_PRIVILEGE_ENABLED : 0;
    const bool done = OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token) &&
                      LookupPrivilegeValueW(nullptr, SE_SYSTEMTIME_NAME, &right.Privileges[0].Luid) &&
                      AdjustTokenPrivileges(token, false, &right, 0, nullptr, nullptr);
    // The adjustment succeeds even for a right that the process was never granted, and says so here.
    const DWORD error = GetLastError();
    if (token)
        CloseHandle(token);
    return done && error == ERROR_SUCCESS ? Status()
                                          : WindowsFailure("get the right to set", "the clock", error);
}

Status Clock::SetTo(const QDateTime& moment) {
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    const SYSTEMTIME set{.wYear = WORD(date.year()),
                         .wMonth = WORD(date.month()),
                         .wDayOfWeek = WORD(date.dayOfWeek() % 7),
                         .wDay = WORD(date.day()),
                         .wHour = WORD(time.hour()),
                         .wMinute = WORD(time.minute()),
                         .wSecond = WORD(time.second())};
    // The system turns local time into universal time by the offset in force before the call, so across a
    // change of daylight saving time only the second call sets the clock right.
    return Checked(SetLocalTime(&set) && SetLocalTime(&set), "set", "the clock");
}

} // namespace sys
