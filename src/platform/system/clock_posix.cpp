#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "platform/system/clock.h"
#include "platform/system/native.h"

namespace sys {

// QDateTime::currentDateTime() has the C library look for a new time zone at every call, which costs two
// reads of the zone file's state; localtime_r takes the zone once per run. The tables ask for the day at
// every write of a sale.
QDateTime Clock::Now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    return QDateTime(
        QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
        QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), int(now.tv_nsec / 1'000'000)),
        Qt::OffsetFromUTC, int(local.tm_gmtoff));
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

} // namespace sys
