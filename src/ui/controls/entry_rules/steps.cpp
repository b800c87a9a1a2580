#include "ui/controls/entry_rules/steps.h"

#include <algorithm>

#include "foundation/dates.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kMinute = 60, kHour = 60 * kMinute; // in seconds

QString TimeText(int seconds) {
    return QTime(0, 0).addSecs(seconds).toString("hh:mm:ss");
}

int Seconds(const QString& time) {
    return Time2Minutes(time) * kMinute + time.mid(6, 2).toInt();
}

} // namespace

Date FloorDate() {
    return {1900, 1, 1};
}

Date Stepped(Date date, Step step) {
    if (date < FloorDate() || (date == FloorDate() && step.direction < 0)) {
        return FloorDate();
    }
    Date next = date + step.direction;
    if (step.large) {
        const QDate moved = date.ToQDate().addMonths(step.direction);
        next = Date(moved.year(), moved.month(), date.Day() == EOM(date) ? moved.daysInMonth() : moved.day());
    }
    // Empty means beyond the end of the calendar.
    return next.IsEmpty() ? date : std::max(next, FloorDate());
}

QString SteppedTime(const QString& time, Step step) {
    return TimeText(Seconds(time) + step.direction * (step.large ? kHour : kMinute));
}

int SteppedMonth(int year_month, Step step) {
    constexpr int kFirst = 1900'01, kLast = 9999'12;
    constexpr int kYear = 100, kOverNewYear = kYear - 11;
    const bool forward = step.direction > 0;
    const bool new_year = year_month % kYear == (forward ? 12 : 1);
    const int next = year_month + step.direction * (step.large ? kYear : new_year ? kOverNewYear : 1);
    return forward ? std::min(next, kLast) : std::max(next, kFirst);
}

QString CompletedTime(const QString& typed) {
    const auto tens_first = [](const QString& part) {
        return std::min(PadR(AllTrim(part), 2, u'0').toInt(), 59);
    };
    const int hours = std::min(typed.left(2).toInt(), 23);
    return TimeText(hours * kHour + tens_first(typed.mid(3, 2)) * kMinute + tens_first(typed.mid(6, 2)));
}

QString CarriedTime(const QString& time) {
    return TimeText(Seconds(time));
}
