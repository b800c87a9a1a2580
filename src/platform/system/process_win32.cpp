#include <windows.h>
// After windows.h, which it needs.
#include <winnetwk.h>

#include <atomic>
#include <cstdlib>

#include "platform/system/native_win32.h"
#include "platform/system/process.h"

namespace sys {
namespace {

/// Room for the error window on a stack that has overflowed.
constexpr ULONG kSpareStack = 512 << 10;

constexpr std::pair<DWORD, const char*> kFaults[] = {
    {EXCEPTION_ACCESS_VIOLATION, "Access violation"},
    {EXCEPTION_IN_PAGE_ERROR, "In page error"},
    {EXCEPTION_STACK_OVERFLOW, "Stack overflow"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "Integer divide by zero"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "Illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, "Privileged instruction"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "Misaligned data"},
};

QString Describe(DWORD code) {
    for (const auto& [fault, words] : kFaults) {
        if (fault == code)
            return words;
    }
    return QString("Exception 0x%1").arg(code, 8, 16, QChar(u'0'));
}

/// Set as the first crash is reported.
std::atomic<bool> reported = false;

// The process is lost anyway: the report is worth the attempt. A fault inside the report, or in another
// thread meanwhile, ends the process at once, with its own code, as one that nothing catches would.
LONG WINAPI OnFault(EXCEPTION_POINTERS* fault) {
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    if (reported.exchange(true))
        TerminateProcess(GetCurrentProcess(), code);
    ReportCrash({Describe(code), code == EXCEPTION_IN_PAGE_ERROR});
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

// ExitProcess would run the libraries' detach code, which "results in a deadlock" where a thread that it
// stopped "holds a lock" that this code takes; and "when a process terminates itself, TerminateProcess
// stops execution of the calling thread and does not return".
void EndAtOnce(int code) {
    TerminateProcess(GetCurrentProcess(), UINT(code));
    std::abort();
}

Status Process::Unmount(const QString& mount_point) {
    constexpr bool kEvenWithFilesOpen = true;
    if (WNetCancelConnection2W(mount_point.toStdWString().c_str(), 0, kEvenWithFilesOpen) != NO_ERROR)
        return Failure{Failure::Io, "The network drive could not be disconnected", mount_point};
    return {};
}

QString OsErrorText(int code, int system_code) {
    return system_code ? WindowsErrorText(DWORD(system_code)) : ErrnoText(code);
}

// These are the errnos that the Windows error codes are given.
bool MeansDiskFull(int code) {
    return code == ENOSPC;
}

bool MeansLostConnection(int code) {
    return code == ENOTCONN || code == ENETDOWN;
}

void CatchFaults() {
    ULONG spare = kSpareStack;
    SetThreadStackGuarantee(&spare);
    SetUnhandledExceptionFilter(OnFault);
}

void StopCatchingFaults() {
    reported = true;
}

} // namespace sys
