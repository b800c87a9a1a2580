#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/runtime/result.h"

namespace sys {

/// What a call that runs on a thread of its own shares with the caller who waits for it.
class Watch {
public:
    /// Whether the caller has stopped waiting.
    bool GivenUp() const;
    /// Before a step of the call that may wait: the caller's patience starts again. False once it has
    /// given up.
    bool Step();

private:
    friend Status WhileDrawing(std::function<Status(Watch&)>, std::chrono::milliseconds, const Failure&);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int steps_ = 0;
    bool done_ = false, given_up_ = false;
    Status outcome_;
};

/// Runs `call` on a thread of its own and gives its outcome. Meanwhile the program's windows are drawn as
/// the window system asks, which on X11 comes only once the window manager has taken a closed dialog's
/// frame away, and its timers run; keys, clicks and requests to close a window wait in their order until this
/// returns, and then reach their windows.
///
/// Once `patience` has passed since the call began or since its latest step, gives `late` and leaves the
/// call to end on its thread; its Watch then says so, so that it can undo what it still does. What it
/// captures must outlive it.
Status WhileDrawing(std::function<Status(Watch&)> call, std::chrono::milliseconds patience,
                    const Failure& late);

} // namespace sys
