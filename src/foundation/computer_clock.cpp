#include "foundation/computer_clock.h"

#include <QDateTime>

#include "platform/system/clock.h"

namespace {

constexpr char kTimeFormat[] = "HH:mm:ss";

QDateTime InUtc(Date date, const QString& local_time) {
    const QTime time = QTime::fromString(local_time, kTimeFormat);
    return time.isValid() ? QDateTime(date.ToQDate(), time).toUTC() : QDateTime();
}

} // namespace

bool VOSetSystemDateTime(Date date, const QString& time) {
    const QDateTime moment = InUtc(date, time);
    if (!moment.isValid() || !VOPrivilege(kSystemTimePrivilege, true))
        return false;
    const bool is_set = bool(sys::TheClock().SetTo(moment));
    VOPrivilege(kSystemTimePrivilege, false);
    return is_set;
}

QString VOLocalTime2UTC(const QString& time) {
    return InUtc(sys::Today(), time).toString(kTimeFormat);
}

bool VOPrivilege(const QString& name, bool enable) {
    return name == kSystemTimePrivilege && sys::TheClock().AllowSetting(enable);
}
