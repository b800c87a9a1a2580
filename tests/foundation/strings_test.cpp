#include "foundation/strings.h"

#include <QRegularExpression>

#include "foundation/random_text.h"
#include "tests/platform/runtime/support/printers.h"

namespace {

TEST(Strings, TestsAndPicksCharacters) {
    EXPECT_TRUE(IsAllDigit(""));
    EXPECT_FALSE(IsAllDigit("2025-01"));
    EXPECT_FALSE(IsAllDigit("٣"));
    EXPECT_TRUE(IsAllDigit2("2025-01", "-"));
    EXPECT_TRUE(IsAllSpace("  "));
    EXPECT_FALSE(IsAllSpace(" \t"));
    EXPECT_EQ(ScanChr("3a,1 3", "13"), "313");
}

TEST(Strings, CapitalisesWordsButKeepsListedSpellings) {
    EXPECT_EQ(MakeNiceUpper("JL. CONTOH  no.5 émile"), "Jl. Contoh  No.5 Émile");
    EXPECT_EQ(MakeNiceUpper("pt OPTIK DE LA pt", {"PT", "de la"}), "PT Optik de la PT");
    EXPECT_EQ(MakeNiceUpper("pt", {"PT"}), "PT");
    EXPECT_EQ(MakeNiceUpper("", {"PT"}), "");
}

TEST(Strings, ReadsHexDigitsAndPacksColours) {
    for (const auto& [digits, value] : {std::pair{"1B", 27}, {"1b", 27}, {"00", 0}, {"fF", 255}, {"?G", 16}})
        EXPECT_EQ(VOHex2Asc(digits), value) << digits;
    EXPECT_EQ(VOHex2Chr("FA"), '\xFA');
    EXPECT_EQ(TCRGB(0x101, 2, 3), 0x030201u);
}

TEST(RandomText, NeverRepeatsACharacterNorBeginsWithTheLowest) {
    EXPECT_EQ(RetRandomString2(5, u'0', u'1'), "10101");
    EXPECT_EQ(RetRandomString2(3, u'x', u'x'), "xxx");
    const QRegularExpression letters(R"(^(?!.*(.)\1)[B-Z][A-Z]{3}$)");
    for (int round = 0; round < 300; ++round) {
        ASSERT_TRUE(letters.match(RetRandomString(4)).hasMatch());
        ASSERT_EQ(QString::number(RetRandomNumber(8)).size(), 8);
    }
}

TEST(RandomText, ASeedRepeatsTheSequence) {
    VORandom(42);
    const QString first = RetRandomString(20);
    EXPECT_NE(RetRandomString(20), first);
    VORandom(42);
    EXPECT_EQ(RetRandomString(20), first);
}

} // namespace
