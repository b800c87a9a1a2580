#include "foundation/numbers.h"

#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/runtime/support/scoped_separators.h"

namespace {

TEST(Numbers, ReadsTheFirstNumberOfAText) {
    const std::pair<const char*, Decimal> cases[] = {
        {"", 0},
        {"  -1.250,75", -1250.75_d},
        {"Rp 1.234,50 ", 1234.5_d},
        {"1.234 kg 5", 1234},
        {"1.2.3", 123},
        {"0,1.5", 0.15_d},
        {"007", 7},
        {"   -", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(VOVal(text), number) << text;

    const ScopedSeparators swiss({u'.', u'\''});
    EXPECT_EQ(VOVal("1'234,567.50 USD"), 1234567.5_d);
}

TEST(Numbers, WhatAPictureShowsReadsBackTheSame) {
    const QString picture = "99,999,999,999.99";
    for (const Separators separators : {Separators{u',', u'.'}, Separators{u'.', u','}}) {
        const ScopedSeparators scoped(separators);
        for (Decimal amount = 0.07_d; amount < 1'000'000'000; amount = amount * 10 + 0.03_d) {
            for (const Decimal& number : {amount, -amount}) {
                const QString shown = VOTransform(number, picture);
                EXPECT_EQ(VOVal(shown), number) << shown;
                EXPECT_EQ(VOUnTransValuePict(shown, picture), NTrim(number).rightJustified(14)) << shown;
            }
        }
    }
}

TEST(Numbers, DividesAndRounds) {
    const std::pair<Decimal, const char*> cases[] = {
        {VODivide(5, 0.00_d), "0"},
        {VODivide(2, 3), "0.6667"},
        {VODivide(495, 100000, 2), "0.00"}, // by way of four decimals it would be 0.01
        {VORoundDec(2.345_d, 2), "2.35"},
        {VORoundDec(2.3449_d, 2), "2.34"},
        {VORoundDec(-9.999_d, 2), "-10.00"},
        {VORoundDec(-0.996_d, 2), "-1.00"},
        {VORoundDec(7, 2), "7"},
        {VORoundDec(2.5_d, 0), "3"},
        {VOInteger(-1.9_d), "-1"},
        {VODebet(-1.50_d), "1.50"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(number.ToString(), text);
}

TEST(Numbers, Formats) {
    const std::pair<QString, const char*> cases[] = {
        {VOTransform(0, "9,999.99"), "       -"},
        {VOTransform2(0, "9.9", "nil", " %"), "  nil"},
        {VOTransform2(0, "9.9", "", " %"), "0,0 %"},
        {VOTransform2(0, "9", "nothing", ""), "nothing"},
        {VOSetOutput(-1234.50_d), "-1.234,50"},
        {VOSetOutput(-123), "-123"},
        {VOSetOutput(-0.5_d), "-0,5"},
        {VORetDec(-1.050_d), "050"},
        {VORetDec(100), ""},
        {VOTakeOutZeroDec("100"), "100"},
        {VOTakeOutZeroDec("100,00"), "100"},
        {VOTakeOutZeroDec("12,500"), "12,5"},
        {VOTakeOutZeroDec("12,500 "), "12,500 "},
        {VORetPicture("999"), "999"},
        {VORetPicture("9999999"), "9,999,999"},
        {NotTemplatePict("(99) ANX#LY!-x"), "(  )        -x"},
        {VOUnTransValuePict("Rp 1.234 5", "Rp 9,999 9"), "1234"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

} // namespace
