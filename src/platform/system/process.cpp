#include "platform/system/process.h"

#include <cstring>

#include "platform/system/native.h"
#include "platform/system/seam.h"
#include "platform/system/settings_store.h"

namespace sys {
namespace {

void (*crash_handler)(const Crash&) = nullptr;

void OnTerminate() {
    QString description = "Unknown exception";
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::exception& exception) {
        description = QString::fromUtf8(exception.what());
    } catch (...) {
    }
    ReportCrash({description});
    std::abort();
}

} // namespace

void ReportCrash(const Crash& crash) {
    std::set_terminate(std::abort);
    StopCatchingFaults();
    crash_handler(crash);
}

void OnCrash(void (*handler)(const Crash&)) {
    crash_handler = handler;
    std::set_terminate(OnTerminate);
    CatchFaults();
}

void Process::Exit(int code) {
    // Destructors would run under the feet of the windows that are still on the stack.
    std::ignore = Settings().Flush();
    std::fflush(nullptr);
    std::_Exit(code);
}

Process& TheProcess() {
    static Process process;
    return Seam<Process>::Or(process);
}

QString ErrnoText(int code) {
    // The library calls 0 "Success", which misleads in an error box.
    return code == 0 ? QString("None") : QString::fromLocal8Bit(std::strerror(code));
}

} // namespace sys
