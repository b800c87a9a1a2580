#include "platform/runtime/decimal.h"

#include <random>

#include "tests/platform/runtime/support/results.h"

namespace {

const Decimal kLargest = *Decimal::Parse(std::string(38, '9'));

TEST(Decimal, ResultsAreExactAndCarryTheirDecimals) {
    const std::pair<Decimal, const char*> cases[] = {
        {0.1_d + 0.2_d, "0.3"},
        {1.50_d - 2, "-0.50"},
        {99'999'999'999.99_d * 999'999.9999_d, "99999999989990000.000001"},
        {(2.345_d).Rounded(2), "2.35"},
        {(-2.345_d).Rounded(2), "-2.35"},
        {(2.3449_d).Rounded(2), "2.34"},
        {(-9.999_d).Rounded(2), "-10.00"},
        {(-0.004_d).Rounded(2), "0.00"},
        {Decimal(7).Rounded(2), "7.00"},
        {Decimal(1250).Rounded(-2), "1300"},
        {(-1.99_d).Truncated(), "-1"},
        {(100.500_d).Trimmed(), "100.5"},
        {Decimal::FromUnits(9, 60).Rounded(2), "0.00"},
        {Decimal::Divide(2, 3, 4), "0.6667"},
        {Decimal::Divide(1, -8, 2), "-0.13"},
        {Decimal::Divide(0.44449_d, 1, 1), "0.4"},
        {Decimal::Divide(1, 0.0001_d, 0), "10000"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(number.ToString(), text);
}

TEST(Decimal, AQuotientIsNeverFurtherOffThanHalfItsLastPlace) {
    std::mt19937_64 random(1);
    const auto draw = [&] {
        const qint64 size = 1 + random() % (1LL << random() % 40);
        return Decimal::FromUnits(random() % 2 ? size : -size, random() % 7);
    };
    for (int i = 0; i < 5000; ++i) {
        const Decimal dividend = draw();
        const Decimal divisor = draw();
        const Decimal error = Decimal::Divide(dividend, divisor, 4) * divisor - dividend;
        ASSERT_LE(error.Abs(), 0.00005_d * divisor.Abs())
            << dividend.ToString() << " / " << divisor.ToString();
    }
}

TEST(Decimal, ComparesByValueEvenWhenTheScalesCannotMeet) {
    EXPECT_EQ(1.50_d, 1.5_d);
    EXPECT_EQ((0.30_d).ToDouble(), 0.3);
    EXPECT_LT(-1.51_d, -1.5_d);
    EXPECT_GT(kLargest, 0.001_d);
    EXPECT_GT(0.001_d, -kLargest);
    EXPECT_LT(Decimal(), Decimal::FromUnits(1, 60));
}

TEST(Decimal, ParsesOnlyPlainNumbers) {
    EXPECT_EQ(Decimal::Parse("  -012.50 ")->ToString(), "-12.50");
    EXPECT_EQ(Decimal::Parse(u"+.5"), 0.5_d);
    for (const char* text : {"999999999999999999", "-9999999999999999999", "99999999999999999.99"})
        EXPECT_EQ(Decimal::Parse(text)->ToString(), text);
    for (const char* text : {"", "  ", "-", ".", "1,5", "1.2.3", "1 2", "1e3", "--1", "***"})
        EXPECT_FALSE(Decimal::Parse(text)) << text;
    EXPECT_FALSE(Decimal::Parse(std::string(39, '9')));
}

TEST(Decimal, ThrowsInsteadOfGivingAWrongNumber) {
    EXPECT_THROW(kLargest + 1, std::overflow_error);
    EXPECT_THROW(-kLargest - kLargest, std::overflow_error);
    EXPECT_THROW(kLargest * kLargest, std::overflow_error);
    EXPECT_THROW(kLargest.Rounded(1), std::overflow_error);
    EXPECT_THROW(Decimal(1LL << 31).ToInt(), std::overflow_error);
    EXPECT_THROW(kLargest.ToInt64(), std::overflow_error);
    EXPECT_THROW(Decimal::Divide(1, 0.00_d, 2), std::domain_error);
}

} // namespace
