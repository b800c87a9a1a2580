#include "platform/system/process.h"

#include <QProcess>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/system/seam.h"
#include "platform/system/settings_store.h"

namespace sys {
namespace {

void (*crash_handler)(const Crash&) = nullptr;

// Little is safe inside a signal handler, but the process is lost anyway: the report is worth the attempt.
void OnFault(int signal) {
    crash_handler({QString::fromLocal8Bit(strsignal(signal)), signal == SIGBUS});
}

void OnTerminate() {
    std::set_terminate(std::abort);
    QString description = "Unknown exception";
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
        description = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    crash_handler({description});
    std::abort();
}

} // namespace

void Process::Exit(int code) {
    // Destructors would run under the feet of the windows that are still on the stack.
    std::ignore = Settings().Flush();
    std::fflush(nullptr);
    std::quick_exit(code);
}

Status Process::Unmount(const QString& mount_point) {
    // Unlike the system call, the command lets a user release what he has mounted himself.
    if (QProcess::execute("umount", {"--lazy", "--", mount_point}) != 0)
        return Failure{Failure::Io, "The network drive could not be disconnected", mount_point};
    return {};
}

Process& TheProcess() {
    static Process process;
    return Seam<Process>::Or(process);
}

void OnCrash(void (*handler)(const Crash&)) {
    crash_handler = handler;
    std::set_terminate(OnTerminate);

    // A stack of its own, with room for a window: the fault may be that the usual one overflowed.
    static std::array<char, 4 << 20> spare_stack;
    const stack_t stack{.ss_sp = spare_stack.data(), .ss_size = spare_stack.size()};
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
}

QString OsErrorText(int code) {
    // The library calls 0 "Success", which misleads in an error box.
    return code == 0 ? QString("None") : QString::fromLocal8Bit(std::strerror(code));
}

} // namespace sys
