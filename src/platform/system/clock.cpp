#include "platform/system/clock.h"

#include <linux/capability.h>
#include <sys/syscall.h>

#include <ctime>
#include <thread>

#include "platform/system/native.h"
#include "platform/system/seam.h"

namespace sys {

QDateTime Clock::Now() const {
    return QDateTime::currentDateTime();
}

std::chrono::milliseconds Clock::Ticks() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch());
}

void Clock::Sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

Status Clock::AllowSetting(bool allow) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, rights) == 0) {
        quint32& effective = rights[CAP_TO_INDEX(CAP_SYS_TIME)].effective;
        effective = allow ? effective | CAP_TO_MASK(CAP_SYS_TIME) : effective & ~CAP_TO_MASK(CAP_SYS_TIME);
        if (::syscall(SYS_capset, &header, rights) == 0)
            return {};
    }
    return OsFailure("get the right to set", "the clock", errno);
}

Status Clock::SetTo(const QDateTime& moment) {
    const timespec time{.tv_sec = moment.toSecsSinceEpoch()};
    if (::clock_settime(CLOCK_REALTIME, &time) != 0)
        return OsFailure("set", "the clock", errno);
    return {};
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
