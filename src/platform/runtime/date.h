#pragma once

#include <QDate>
#include <QString>
#include <compare>

/// A day of the Gregorian calendar in the years 1 to 9999, or the empty date, which sorts first and
/// whose year, month and day are 0.
class Date {
public:
    constexpr Date() = default;
    /// The empty date when there is no such day.
    Date(int year, int month, int day);
    explicit Date(QDate date);

    /// The empty date for a number outside the calendar.
    static Date FromJulianDay(qint64 day);
    /// Reads day, month and year in that order, with any separators. A year of two digits lies in
    /// 1970 to 2069. The empty date when the text names no day.
    static Date FromText(QStringView text);
    /// Reads "YYYYMMDD". The empty date when the text names no day.
    static Date FromSortable(QStringView text);

    bool IsEmpty() const { return julianDay_ == 0; }
    int JulianDay() const { return julianDay_; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 1 for Sunday to 7 for Saturday; 0 for the empty date.
    int DayOfWeek() const;

    QDate ToQDate() const;
    /// "DD/MM/YYYY"; the empty date is "  /  /    ".
    QString ToText() const;
    /// "YYYYMMDD"; the empty date is eight blanks.
    QString ToSortable() const;

    /// The empty date stays empty, and leaving the calendar gives it.
    Date operator+(int days) const;
    Date operator-(int days) const { return *this + -days; }
    int operator-(Date other) const { return julianDay_ - other.julianDay_; }
    auto operator<=>(const Date&) const = default;

private:
    int julianDay_ = 0;
};
