#include "platform/runtime/picture.h"

#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/runtime/support/scoped_separators.h"

namespace {

TEST(Picture, GivesOneCharacterForEachPosition) {
    const std::tuple<Value, QString, const char*> cases[] = {
        {99'999'999'999.99_d, "99,999,999,999.99", "99.999.999.999,99"},
        {1234.5_d, "999,999.9999", "  1.234,5000"},
        {0, "9,999.99", "    0,00"},
        {-0.004_d, "9,999.99", "    0,00"},
        {-0.005_d, "9,999.99", "   -0,01"},
        {-123, "9,999", " -123"},
        {999.5_d, "9,999", "1.000"},
        {9999.995_d, "9,999.99", "*.***,**"},
        {-1000, "9,999", "*.***"},
        {-0.5_d, "9.9", "-,5"},
        {12, "Rp 999.9 %", "Rp  12,0 %"},
        {0, "@Z 9.99", "    "},
        {12, "@B 9,999", "12   "},
        {1.50_d, "", "1,50"},
        {"08-3", "99:99", "08:3 "},
        {"0830", "@R 99:99", "08:30"},
        {"usdx", "!!X", "USd"},
        {"usd", "@!", "USD"},
        {Date(2025, 8, 5), "99/99/9999", "05/08/2025"},
        {true, "Y", "Y"},
        {false, "L", "F"},
    };
    for (const auto& [value, picture, text] : cases)
        EXPECT_EQ(Transform(value, picture), text) << picture;
}

TEST(Picture, NumbersFollowTheSeparators) {
    EXPECT_EQ(Str(-1.005_d, 6, 2), " -1,01");
    EXPECT_EQ(Str(999.5_d, 3), "***");
    EXPECT_EQ(Val(u"  -012,50,7 kg").ToString(), "-12.50");
    EXPECT_EQ(Val(u"1.5"), 1);
    EXPECT_EQ(Val(u"x1"), 0);

    const ScopedSeparators english({u'.', u','});
    EXPECT_EQ(Transform(1234.5_d, u"9,999.99"), "1,234.50");
    EXPECT_EQ(NTrim(1234.50_d), "1234.50");
    EXPECT_EQ(Val(u"1.5-2"), 1.5_d);
}

} // namespace
