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

} // namespace sys
