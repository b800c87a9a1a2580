#pragma once

#include "platform/system/clock.h"

/// Paces the progress of a long job by time: painting more often than the eye can follow only slows it.
class FrameTimer {
public:
    /// True the first time, and then once for each frame that has passed.
    bool Due() {
        const auto now = sys::TheClock().Ticks();
        if (now < next_)
            return false;
        next_ = now + kFrameTime;
        return true;
    }

private:
    static constexpr std::chrono::milliseconds kFrameTime{40};

    std::chrono::milliseconds next_{};
};
