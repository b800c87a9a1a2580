#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/runtime/result.h"

namespace sys {

/// Waits on `changed`, its mutex held through `lock`, until `ready` holds (true) or the deadline has passed
/// (false). Meanwhile the program's windows are drawn as the window system asks, which on X11 comes only
/// once the window manager has taken a closed dialog's frame away, and its timers run; keys and clicks
/// wait in their order until this returns.
bool WaitDrawing(std::unique_lock<std::mutex>& lock, std::condition_variable& changed,
                 std::chrono::steady_clock::time_point deadline, const std::function<bool()>& ready);

/// Runs `call` on a thread of its own and gives its outcome, drawing the windows meanwhile as WaitDrawing.
/// Once `patience` has passed, gives `late` and leaves the call to end on its thread. The flag that the call
/// is handed is then set, so that it can undo what it still does; what it captures must outlive it.
Status WhileDrawing(std::function<Status(const std::atomic_bool& given_up)> call,
                    std::chrono::milliseconds patience, const Failure& late);

} // namespace sys
