#include "platform/network/single_instance.h"

#include <QCoreApplication>
#include <QTest>

#include "tests/platform/system/support/second_process.h"

namespace {

/// A name of this run's own, so that no other test program's copy is found. The other copy, which is a
/// process of its own, is given it.
QString Name() {
    return QString("VU-ROZID test, Release : %1").arg(QCoreApplication::applicationPid());
}

/// What Call gave, as a message.
QByteArray Called(const QByteArray& name) {
    return sys::SingleInstance::Call(QString::fromUtf8(name)) ? "found" : "none";
}

TEST(SingleInstance, ALaterCopyFindsTheRunningOneAndHasItComeToTheFront) {
    SecondProcess later([](Channel& test) {
        test.Send(Called(test.Receive()));
        test.Send(Called(test.Receive()));
        test.Receive();
    });
    int calls = 0;
    {
        EXPECT_FALSE(sys::SingleInstance::Call(Name()));
        const sys::SingleInstance running(Name(), [&] { ++calls; });
        later.Send(Name().toUtf8());
        EXPECT_EQ(later.Receive(), "found");
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }));
    }
    later.Send(Name().toUtf8());
    EXPECT_EQ(later.Receive(), "none");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sys::SingleInstance::Call(Name())); // which the later copy holds now
    later.Send();
}

TEST(SingleInstance, OfTwoCopiesThatStartAtOnceOneAloneRuns) {
    SecondProcess other([](Channel& test) {
        test.Send(Called(test.Receive()));
        test.Receive();
    });
    other.Send(Name().toUtf8());
    const QByteArray mine = Called(Name().toUtf8());
    EXPECT_NE(mine, other.Receive());
    other.Send();
}

} // namespace
