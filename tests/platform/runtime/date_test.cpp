#include "platform/runtime/date.h"

#include "tests/platform/runtime/support/printers.h"

namespace {

TEST(Date, TheEmptyDateSortsFirstAndStaysEmpty) {
    const Date empty;
    EXPECT_LT(empty, Date(1, 1, 1));
    EXPECT_EQ(empty + Date(2025, 1, 1).JulianDay(), empty);
    EXPECT_EQ((std::array{empty.Year(), empty.Month(), empty.Day(), empty.DayOfWeek()}),
              (std::array{0, 0, 0, 0}));
    EXPECT_EQ(empty.ToText(), "  /  /    ");
    EXPECT_EQ(empty.ToSortable(), "        ");
    EXPECT_EQ(Date(empty.ToQDate()), empty);
}

TEST(Date, CountsDaysWithinTheCalendar) {
    EXPECT_EQ(Date(2024, 2, 28) + 2, Date(2024, 3, 1));
    EXPECT_EQ(Date(2100, 3, 1) - Date(2100, 2, 28), 1);
    EXPECT_EQ(Date(2025, 8, 3).DayOfWeek(), 1);
    EXPECT_EQ(Date(2025, 8, 9).DayOfWeek(), 7);
    EXPECT_EQ(Date(1, 1, 1).ToSortable(), "00010101");
    EXPECT_EQ(Date(9999, 12, 31).ToText(), "31/12/9999");
    for (const Date outside :
         {Date(1, 1, 1) - 1, Date(9999, 12, 31) + 1, Date(2025, 1, 1) + INT_MAX, Date(2023, 2, 29)})
        EXPECT_TRUE(outside.IsEmpty());
}

TEST(Date, ReadsTexts) {
    const std::pair<QString, Date> cases[] = {
        {"05/08/2025", {2025, 8, 5}}, {" 5- 8.25  ", {2025, 8, 5}}, {"1/1/69", {2069, 1, 1}},
        {"1/1/70", {1970, 1, 1}},     {"1/1/0070", {70, 1, 1}},     {"31/04/2025", {}},
        {"  /  /    ", {}},           {"05/08/    ", {}},           {"05/08/20251", {}},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(Date::FromText(text), date) << text;

    EXPECT_EQ(Date::FromSortable(u"20240229"), Date(2024, 2, 29));
    for (const QString text : {"", "        ", "20230229", "2025085", "202508051", "2025 805", "00000101"})
        EXPECT_TRUE(Date::FromSortable(text).IsEmpty()) << text;
}

} // namespace
