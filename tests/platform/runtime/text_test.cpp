#include "platform/runtime/text.h"

#include "platform/runtime/code_page.h"
#include "tests/platform/runtime/support/printers.h"

namespace {

TEST(Text, TrimsOnlyBlanksAndPadsToAnExactWidth) {
    EXPECT_EQ(AllTrim("  \ta b\n  "), "\ta b\n");
    EXPECT_EQ(RTrim("   "), "");
    EXPECT_EQ(PadL("7", 3, u'0'), "007");
    EXPECT_EQ(PadL("abcd", 3), "abc");
    EXPECT_EQ(PadR("ab", 3), "ab ");
    EXPECT_EQ(PadR("ab", -1), "");
}

TEST(Text, UpperCaseStaysWithinTheCodePage) {
    EXPECT_EQ(Upper("az`{éñßÿµ"), "AZ`{ÉÑßÿµ");
}

TEST(CodePage, EveryByteSurvivesAndOtherCharactersAreRefused) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(cp850::Encode(cp850::Decode(all)), all);
    EXPECT_EQ(cp850::Decode("\x82\x9C\xBE\xFF"), "é£¥\u00A0");
    EXPECT_FALSE(cp850::Encode(u"5 €"));
    EXPECT_FALSE(cp850::CanHold(u"5 €"));
}

} // namespace
