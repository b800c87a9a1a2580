#include "platform/runtime/date.h"

#include <QRegularExpression>

namespace {

constexpr int kFirstJulianDay = 1721426; // 1 January 1
constexpr int kLastJulianDay = 5373484;  // 31 December 9999
constexpr int kEpoch = 1970;
constexpr int kSortableLength = 8;

} // namespace

Date::Date(int year, int month, int day) : Date(QDate(year, month, day)) {}

Date::Date(QDate date) : Date(FromJulianDay(date.toJulianDay())) {}

Date Date::FromJulianDay(qint64 day) {
    Date date;
    if (day >= kFirstJulianDay && day <= kLastJulianDay)
        date.julianDay_ = static_cast<int>(day);
    return date;
}

Date Date::FromText(QStringView text) {
    static const QRegularExpression kParts(R"(^\D*(\d{1,2})\D+(\d{1,2})\D+(\d{1,4})\D*$)");
    const QRegularExpressionMatch parts = kParts.match(text.toString());
    int year = parts.capturedView(3).toInt();
    if (parts.capturedLength(3) <= 2)
        year = kEpoch + (year + 100 - kEpoch % 100) % 100;
    return {year, parts.capturedView(2).toInt(), parts.capturedView(1).toInt()};
}

Date Date::FromSortable(QStringView text) {
    if (text.size() != kSortableLength)
        return {};
    int digits = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return {};
        digits = digits * 10 + (character.unicode() - u'0');
    }
    return {digits / 10000, digits / 100 % 100, digits % 100};
}

int Date::Year() const {
    return ToQDate().year();
}

int Date::Month() const {
    return ToQDate().month();
}

int Date::Day() const {
    return ToQDate().day();
}

int Date::DayOfWeek() const {
    return IsEmpty() ? 0 : ToQDate().dayOfWeek() % 7 + 1;
}

QDate Date::ToQDate() const {
    return IsEmpty() ? QDate() : QDate::fromJulianDay(julianDay_);
}

QString Date::ToText() const {
    const QString sortable = ToSortable();
    return sortable.right(2) + u'/' + sortable.mid(4, 2) + u'/' + sortable.left(4);
}

QString Date::ToSortable() const {
    QString text(kSortableLength, u' ');
    if (IsEmpty())
        return text;
    int year, month, day;
    ToQDate().getDate(&year, &month, &day);
    int digits = year * 10000 + month * 100 + day;
    for (QChar* out = text.end(); out != text.cbegin(); digits /= 10)
        *--out = QChar(u'0' + digits % 10);
    return text;
}

Date Date::operator+(int days) const {
    return IsEmpty() ? Date() : FromJulianDay(qint64{julianDay_} + days);
}
