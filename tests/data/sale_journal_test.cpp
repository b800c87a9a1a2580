#include "data/sale_journal.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeJournal, CutOrGarbledIsRefused) {
    const ChangeJournal journal{
        .id = 12345678901234,
        .linesBefore = 7,
        .images = {{false, 3, false, "header"}, {true, 7, true, QByteArray("li\0ne", 5)}}};
    const QByteArray bytes = EncodeJournal(journal);
    EXPECT_EQ(DecodeJournal(bytes), journal);
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(DecodeJournal(bytes.first(at)), std::nullopt);
        QByteArray garbled = bytes;
        garbled[at] = char(garbled[at] ^ 0x10);
        EXPECT_EQ(DecodeJournal(garbled), std::nullopt);
    }
    EXPECT_EQ(DecodeJournal(bytes + 'x'), std::nullopt);
}

} // namespace
