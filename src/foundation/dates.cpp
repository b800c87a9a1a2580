#include "foundation/dates.h"

#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"

namespace {

constexpr char kUnknown[] = "###";
constexpr int kDaysPerWeek = 7;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;

struct Names {
    const char* indonesian;
    const char* english;

    QStringList In(int language) const {
        switch (language == kCurrentLanguage ? LanguageGet() : language) {
            case kIndonesian: return QString(indonesian).split(u' ');
            case kEnglish: return QString(english).split(u' ');
            default: return {};
        }
    }
};

constexpr Names kFullMonths = {
    "Januari Februari Maret April Mei Juni Juli Agustus September Oktober Nopember Desember",
    "January February March April May June July August September October November December"};
constexpr Names kShortMonths = {"Jan Feb Mar Apr Mei Jun Jul Agt Sep Okt Nop Des",
                                "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"};
constexpr Names kFullDays = {"Minggu Senin Selasa Rabu Kamis Jumat Sabtu",
                             "Sunday Monday Tuesday Wednesday Thursday Friday Saturday"};
constexpr Names kShortDays = {"Min Sen Sel Rab Kam Jum Sab", "Sun Mon Tue Wed Thu Fri Sat"};

// D day, M month, n and N its short and full name, y and Y the year in two and four digits, w and W the
// day's short and full name; "-", "/" and "," the separators after the day, the month and the day's name.
// clang-format off
constexpr std::string_view kLayouts[] = {
    /*  1 */ "Y", "yM", "My", "YM", "MY", "YMD", "DMY", "M/Y", "n/Y", "N/Y",
    /* 11 */   "D-M/Y",   "D-n/Y",   "D-N/Y",   "M/D-Y",   "n/D-Y",   "N/D-Y",   "Y/M-D",   "Y/n-D",   "Y/N-D",
    /* 20 */ "w,D-M/Y", "w,D-n/Y", "w,D-N/Y", "w,M/D-Y", "w,n/D-Y", "w,N/D-Y", "w,Y/M-D", "w,Y/n-D", "w,Y/N-D",
    /* 29 */ "W,D-M/Y", "W,D-n/Y", "W,D-N/Y", "W,M/D-Y", "W,n/D-Y", "W,N/D-Y", "W,Y/M-D", "W,Y/n-D", "W,Y/N-D",
};
// clang-format on

QString Digits(int number, int width) {
    return PadL(QString::number(number), width, u'0');
}

std::pair<int, int> MonthAndYear(Date date, int month, int year) {
    return date.IsEmpty() ? std::pair(month, year) : std::pair(date.Month(), date.Year());
}

} // namespace

QStringList MonthList(bool full, int language) {
    return (full ? kFullMonths : kShortMonths).In(language);
}

QString MonthText(int month, bool full, int language) {
    return MonthList(full, language).value(month - 1, kUnknown);
}

QString MonthTextEx(Date date, bool full, int language) {
    return MonthText(date.Month(), full, language);
}

QStringList DayList(bool full, int language) {
    return (full ? kFullDays : kShortDays).In(language);
}

QString DayText(int day, bool full, bool monday_first, int language) {
    if (monday_first)
        day = day == kDaysPerWeek ? 1 : day + 1;
    return DayList(full, language).value(day - 1, kUnknown);
}

QString DayTextEx(Date date, bool full, int language) {
    return DayText(date.DayOfWeek(), full, false, language);
}

std::vector<std::pair<QString, int>> RetDOW(bool monday_first) {
    std::vector<std::pair<QString, int>> days;
    for (int day = 1; day <= DayList(true).size(); ++day)
        days.emplace_back(DayText(day, true, monday_first), day);
    return days;
}

QString RetDateString(Date date, int layout) {
    return RetDateString3(date, layout, " ", " ", ", ");
}

QString RetDateString3(Date date, int layout, const QString& after_day, const QString& after_month,
                       const QString& after_day_name, int language) {
    if (date.IsEmpty() || layout < 1 || layout > std::ssize(kLayouts))
        return kUnknown;
    QString text;
    for (const char piece : kLayouts[layout - 1]) {
        switch (piece) {
            case 'D': text += Digits(date.Day(), 2); break;
            case 'M': text += Digits(date.Month(), 2); break;
            case 'y': text += Digits(date.Year() % 100, 2); break;
            case 'Y': text += Digits(date.Year(), 4); break;
            case 'n':
            case 'N': text += MonthTextEx(date, piece == 'N', language); break;
            case 'w':
            case 'W': text += DayTextEx(date, piece == 'W', language); break;
            case '-': text += after_day; break;
            case '/': text += after_month; break;
            case ',': text += after_day_name; break;
        }
    }
    return text;
}

QString RetMonthYear(MonthYear layout, Date date, int month, int year) {
    std::tie(month, year) = MonthAndYear(date, month, year);
    const QString mm = Digits(month, 2);
    const QString yyyy = Digits(year, 4);
    switch (layout) {
        case MonthYear::YYYY: return yyyy;
        case MonthYear::YYMM: return yyyy.right(2) + mm;
        case MonthYear::YYYYMM: return yyyy + mm;
        case MonthYear::MMYYYY: return mm + yyyy;
        case MonthYear::MMMMYYYY: return MonthText(month, true) + u' ' + yyyy;
        case MonthYear::MMMYYYY: return MonthText(month, false) + u' ' + yyyy;
    }
    return kUnknown;
}

Date VOSToD(const QString& text) {
    return Date::FromSortable(text);
}

Date VONToD(int year, int month, int day) {
    return {year, month, day};
}

int EOM(Date date, int month, int year) {
    std::tie(month, year) = MonthAndYear(date, month, year);
    const Date first(year, month, 1);
    if (first.IsEmpty())
        SystemError(
            QString("EoM: Invalid argument passed, result: Month == %1 Year == %2").arg(month).arg(year));
    return first.ToQDate().daysInMonth();
}

Date EOMDate(int month, int year) {
    return {year, month, EOM({}, month, year)};
}

int Time2Minutes(const QString& time) {
    return Val(time.left(2)).ToInt() * kMinutesPerHour + Val(time.mid(3, 2)).ToInt();
}

QString Minutes2Time(int minutes, bool zero_text) {
    minutes %= kMinutesPerDay;
    if (zero_text && minutes < 0)
        minutes = 0;
    return Digits(minutes / kMinutesPerHour, 2) + u':' + Digits(minutes % kMinutesPerHour, 2);
}

DateAndTime VOUTC2DateTime(const QDateTime& stamp) {
    return {Date(stamp.toLocalTime().date()), "00:00:00"};
}
