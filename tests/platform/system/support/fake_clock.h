#pragma once

#include "platform/system/clock.h"
#include "platform/system/seam.h"

/// While it lives, time stands still except through Sleep, which returns at once, and Advance.
class FakeClock final : public sys::Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2024, 3, 15), QTime(10, 30))) : now_(std::move(now)) {}

    /// Sets the calendar; the ticks are not affected.
    void Set(const QDateTime& now) { now_ = now; }
    void Advance(std::chrono::milliseconds duration) {
        now_ = now_.addMSecs(duration.count());
        ticks_ += duration;
    }

    QDateTime Now() const override { return now_; }
    /// Starts at 0, so it tells how long the code under test has waited.
    std::chrono::milliseconds Ticks() const override { return ticks_; }
    void Sleep(std::chrono::milliseconds duration) override { Advance(duration); }

    Status AllowSetting(bool allow) override {
        settingAllowed = allow && mayBeSet;
        return settingAllowed == allow ? Status() : Failure{Failure::Io, "No right to set the clock"};
    }
    Status SetTo(const QDateTime& moment) override {
        if (!settingAllowed)
            return Failure{Failure::Io, "Cannot set the clock"};
        Set(moment.toLocalTime());
        return {};
    }

    bool mayBeSet = true;
    bool settingAllowed = false;

private:
    QDateTime now_;
    std::chrono::milliseconds ticks_{0};
    Seam<sys::Clock> seam_{*this};
};
