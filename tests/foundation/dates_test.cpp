#include "foundation/dates.h"

#include "foundation/language.h"
#include "tests/platform/runtime/support/printers.h"

namespace {

const Date kTuesday(2025, 8, 5);

class Dates : public testing::Test {
protected:
    Dates() { LanguageSet(kIndonesian); }
    ~Dates() override { LanguageSet(before_); }

    int before_ = LanguageGet();
};

TEST_F(Dates, NamesMonthsAndDays) {
    const std::pair<QString, const char*> cases[] = {
        {MonthText(11, true), "Nopember"},
        {MonthText(12, false, kEnglish), "Dec"},
        {MonthText(13, true), "###"},
        {MonthText(1, true, 3), "###"},
        {MonthTextEx({}, true), "###"},
        {DayText(7, true, false), "Sabtu"},
        {DayText(7, true, true, kEnglish), "Sunday"},
        {DayText(1, true, true), "Senin"},
        {DayText(0, false, true), "Min"},
        {DayText(0, true, false), "###"},
        {DayText(8, true, true), "###"},
        {DayTextEx({}, true), "###"},
        {RetMonthYear(MonthYear::YYMM, {}, 3, 2007), "0703"},
        {RetMonthYear(MonthYear::MMYYYY, kTuesday, 3, 2007), "082025"},
        {RetMonthYear(MonthYear::MMMYYYY, kTuesday), "Agt 2025"},
        {RetMonthYear(MonthYear::MMMMYYYY, kTuesday), "Agustus 2025"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);

    EXPECT_EQ(RetDOW(true).back(), std::pair(QString("Minggu"), 7));
    EXPECT_EQ(RetDOW(false).front(), std::pair(QString("Minggu"), 1));
}

TEST_F(Dates, WritesEveryLayout) {
    QStringList expected = {"###",      "2025",     "2508",    "0825",     "202508",     "082025",
                            "20250805", "05082025", "08>2025", "Aug>2025", "August>2025"};
    for (const QString day : {"", "Tue:", "Tuesday:"}) {
        for (const QString order : {"05<%1>2025", "%1>05<2025", "2025>%1<05"}) {
            for (const char* month : {"08", "Aug", "August"})
                expected << day + QString(order).replace("%1", month);
        }
    }
    expected << "###";
    for (int layout = 0; layout < expected.size(); ++layout)
        EXPECT_EQ(RetDateString3(kTuesday, layout, "<", ">", ":", kEnglish), expected[layout]) << layout;

    EXPECT_EQ(RetDateString(kTuesday, kDateLongWithDay), "Selasa, 05 Agustus 2025");
    EXPECT_EQ(RetDateString({}, kDateShort), "###");
}

TEST_F(Dates, FebruaryFollowsTheFullLeapYearRule) {
    for (const auto& [year, days] : {std::pair{2023, 28}, {2024, 29}, {1900, 28}, {2000, 29}, {2100, 28}})
        EXPECT_EQ(EOMDate(2, year).Day(), days) << year;
    EXPECT_EQ(EOM(kTuesday, 4, 2025), 31);
}

TEST_F(Dates, TimesWrapWithinOneDay) {
    EXPECT_EQ(Time2Minutes("08.30"), 510);
    EXPECT_EQ(Time2Minutes(" 8:  "), 480);
    EXPECT_EQ(Minutes2Time(Time2Minutes("25:70"), true), "02:10");
    EXPECT_EQ(Minutes2Time(1439, false), "23:59");
    EXPECT_EQ(Minutes2Time(1440, false), "00:00");
    EXPECT_EQ(Minutes2Time(-5, true), "00:00");
}

TEST_F(Dates, AFileStampGivesItsLocalDayAtMidnight) {
    const QDateTime late(kTuesday.ToQDate(), QTime(23, 30));
    const DateAndTime stamp = VOUTC2DateTime(late.toOffsetFromUtc(late.offsetFromUtc() + 3600));
    EXPECT_EQ(stamp.date, kTuesday);
    EXPECT_EQ(stamp.time, "00:00:00");
}

} // namespace
