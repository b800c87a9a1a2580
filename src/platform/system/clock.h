#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>

#include "platform/runtime/date.h"
#include "platform/runtime/result.h"

namespace sys {

/// The machine's clock; replaced through Seam<Clock>.
class Clock {
public:
    virtual ~Clock() = default;
    /// Local time.
    virtual QDateTime Now() const;
    /// Time since an arbitrary moment; never runs backwards.
    virtual std::chrono::milliseconds Ticks() const;
    virtual void Sleep(std::chrono::milliseconds duration);

    /// Takes up, or lays down, the right to set the clock. Only a process that was granted it can take it up.
    virtual Status AllowSetting(bool allow);
    virtual Status SetTo(const QDateTime& moment);
};

Clock& TheClock();

Date Today();
/// "hh:mm:ss", 24 hours.
QString Time();

/// Tries `step` until it succeeds or fails otherwise than InUse, with `pause` between tries, for as long as
/// `wait` on TheClock allows: for what another holds for a moment.
Status RetryWhileInUse(const std::function<Status()>& step, std::chrono::milliseconds wait,
                       std::chrono::milliseconds pause);

} // namespace sys
