#include "platform/system/clock.h"

#include <thread>

#include "platform/system/seam.h"

namespace sys {

std::chrono::milliseconds Clock::Ticks() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

void Clock::Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

Clock& TheClock() {
    static Clock machine;
    return Seam<Clock>::Or(machine);
}

Date Today() {
    return Date(TheClock().Now().date());
}

QString Time() {
    return TheClock().Now().time().toString(u"HH:mm:ss");
}

Status RetryWhileInUse(const std::function<Status()>& step, std::chrono::milliseconds wait,
                       std::chrono::milliseconds pause) {
    const auto began = TheClock().Ticks();
    Status done = step();
    while (!done && done.Error().kind == Failure::InUse && TheClock().Ticks() - began < wait) {
        TheClock().Sleep(pause);
        done = step();
    }
    return done;
}

} // namespace sys
