#pragma once

#include <functional>

#include "platform/runtime/result.h"

/// The outcome of a call that the program waits for, and what became of its timers meanwhile.
struct TickingWait {
    Status outcome;
    qint64 milliseconds;
    /// Whether a timer went on, and with it the drawing of the windows: it ticked at least half as often
    /// as it was due to.
    bool timersRan;
};

TickingWait WaitWhileTicking(const std::function<Status()>& call);
