#pragma once

#include <QDateTime>
#include <QStringList>
#include <vector>

#include "platform/runtime/date.h"

// Dates and times as the user reads them. What cannot be named (an empty date, a number out of range, an
// unknown language) gives "###".

/// In the place of a language code: whichever is in use.
inline constexpr int kCurrentLanguage = 0;

/// January first; empty for an unknown language.
QStringList MonthList(bool full, int language = kCurrentLanguage);
QString MonthText(int month, bool full, int language = kCurrentLanguage);
QString MonthTextEx(Date date, bool full, int language = kCurrentLanguage);

/// Sunday first; empty for an unknown language.
QStringList DayList(bool full, int language = kCurrentLanguage);
/// Day 1 is Sunday, or Monday with `monday_first`.
QString DayText(int day, bool full, bool monday_first = false, int language = kCurrentLanguage);
QString DayTextEx(Date date, bool full, int language = kCurrentLanguage);
/// The full day names of the current language, numbered 1 to 7.
std::vector<std::pair<QString, int>> RetDOW(bool monday_first);

/// The layouts in use, out of the 37 that dates.cpp lists.
inline constexpr int kDateShort = 12;             ///< 05 Aug 2025
inline constexpr int kDateLong = 13;              ///< 05 August 2025
inline constexpr int kDateShortWithShortDay = 21; ///< Tue, 05 Aug 2025
inline constexpr int kDateShortWithDay = 30;      ///< Tuesday, 05 Aug 2025
inline constexpr int kDateLongWithDay = 31;       ///< Tuesday, 05 August 2025

QString RetDateString(Date date, int layout);
QString RetDateString3(Date date, int layout, const QString& after_day, const QString& after_month,
                       const QString& after_day_name, int language = kCurrentLanguage);

/// MMM is the month's short name and MMMM its full one, each followed by a blank.
enum class MonthYear { YYYY, YYMM, YYYYMM, MMYYYY, MMMMYYYY, MMMYYYY };
/// The two numbers count only when the date is empty.
QString RetMonthYear(MonthYear layout, Date date, int month = 0, int year = 0);

/// From "YYYYMMDD", or from its numbers. The empty date when there is no such day.
Date VOSToD(const QString& text);
Date VONToD(int year, int month, int day);

/// End of month: its count of days. The two numbers count only when the date is empty; a month that does
/// not exist is a SystemError.
int EOM(Date date, int month = 0, int year = 0);
Date EOMDate(int month, int year);

inline int TCYear(Date date) {
    return date.Year();
}
inline int TCMonth(Date date) {
    return date.Month();
}
inline int TCDay(Date date) {
    return date.Day();
}
/// 1 is Sunday.
inline int TCDow(Date date) {
    return date.DayOfWeek();
}

/// "HH:MM", whatever stands between the two numbers.
int Time2Minutes(const QString& time);
/// "HH:MM" within one day. With `zero_text`, negative minutes give "00:00".
QString Minutes2Time(int minutes, bool zero_text);

struct DateAndTime {
    Date date;
    QString time;
};
/// The local day of a file's time stamp. Listings show no clock time, so that is always midnight.
DateAndTime VOUTC2DateTime(const QDateTime& stamp);
