#include "platform/runtime/sha256.h"

#include <QCryptographicHash>

namespace {

TEST(Sha256, GivesTheStandardDigest) {
    EXPECT_EQ(Sha256("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256("").toHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Every length of the end (none, one block, two), over whole blocks before it, and a journal's size.
TEST(Sha256, AgreesWithQtForEveryLengthOfTheEnd) {
    QByteArray bytes;
    for (int i = 0; i < 4200; ++i)
        bytes += char(i * 131 + i / 7);
    for (const qsizetype size : {qsizetype(1357), qsizetype(4200)}) {
        EXPECT_EQ(Sha256(bytes.first(size)),
                  QCryptographicHash::hash(bytes.first(size), QCryptographicHash::Sha256))
            << size;
    }
    for (qsizetype size = 0; size <= 200; ++size) {
        EXPECT_EQ(Sha256(bytes.first(size)),
                  QCryptographicHash::hash(bytes.first(size), QCryptographicHash::Sha256))
            << size;
    }
}

} // namespace
