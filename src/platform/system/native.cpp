#include "platform/system/native.h"

#include <thread>

#include "platform/system/file_system.h"
#include "platform/system/files.h"

namespace sys {

bool IsLockConflict(int code) {
    return code == EWOULDBLOCK || code == EAGAIN || code == EACCES;
}

int WaitForLock(const std::function<int()>& attempt, bool (*held)(int)) {
    // Most holds last a write's moment: the pauses begin short and grow.
    constexpr std::chrono::milliseconds kLongestPause{20};
    const auto give_up = std::chrono::steady_clock::now() + File::kLockPatience;
    std::chrono::microseconds pause{100};
    int code = attempt();
    while (code != 0 && held(code) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, kLongestPause);
        code = attempt();
    }
    return code;
}

Failure OsFailure(const char* verb, const QString& path, int code, const QString& reason) {
    const bool in_use = code == EWOULDBLOCK;
    const bool missing = code == ENOENT || code == ENOTDIR;
    // Not qt_error_string, which takes a code for a Windows error there.
    const QString told = !reason.isEmpty() ? reason : in_use ? "The file is in use" : ErrnoText(code);
    const Failure::Kind kind = in_use ? Failure::InUse : missing ? Failure::Missing : Failure::Io;
    return {kind, QString("Cannot %1 %2: %3").arg(verb, Shown(path), told), path, code, code};
}

} // namespace sys
