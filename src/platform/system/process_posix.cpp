#include <unistd.h>
#include <QProcess>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/system/native.h"
#include "platform/system/process.h"

namespace sys {
namespace {

constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Little is safe inside a signal handler, but the process is lost anyway: the report is worth the attempt.
void OnFault(int signal) {
    ReportCrash({QString::fromLocal8Bit(strsignal(signal)), signal == SIGBUS});
}

} // namespace

void EndAtOnce(int code) {
    _exit(code);
}

Status Process::Unmount(const QString& mount_point) {
    // Unlike the system call, the command lets a user release what he has mounted himself.
    if (QProcess::execute("umount", {"--lazy", "--", mount_point}) != 0)
        return Failure{Failure::Io, "The network drive could not be disconnected", mount_point};
    return {};
}

bool MeansDiskFull(int code) {
    return code == ENOSPC || code == EDQUOT;
}

// Here the system's own numbers are the errnos.
QString OsErrorText(int code, int system_code) {
    return ErrnoText(system_code ? system_code : code);
}

bool MeansLostConnection(int code) {
    return code == ESTALE || code == ENOTCONN || code == EHOSTDOWN || code == ENETDOWN;
}

void CatchFaults() {
    // A stack of its own, with room for a window: the fault may be that the usual one overflowed.
    static std::array<char, 4 << 20> spare_stack;
    const stack_t stack{.ss_sp = spare_stack.data(), .ss_size = spare_stack.size()};
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : kFaults)
        sigaction(signal, &action, nullptr);
}

// SA_RESETHAND has done so for the signal being handled. A fault of that kind is blocked meanwhile, which
// the system meets by ending the process; one of another kind would reach the handler again.
void StopCatchingFaults() {
    for (const int signal : kFaults)
        std::signal(signal, SIG_DFL);
}

} // namespace sys
