#include "foundation/ports.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>

#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

/// The far end of a pseudo-terminal plays the device.
class SerialPort : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::unlockpt(device_.Get()), 0);
        ASSERT_TRUE(port.Open(Name())) << qPrintable(port.ErrorDesc);
    }

    QString Name() const { return ::ptsname(device_.Get()); }
    void Send(QByteArrayView bytes) {
        ASSERT_EQ(::write(device_.Get(), bytes.data(), bytes.size()), bytes.size());
    }
    QByteArray Receive(qsizetype count) {
        QByteArray bytes;
        pollfd readable{device_.Get(), POLLIN};
        for (char byte = 0;
             bytes.size() < count && ::poll(&readable, 1, 5000) > 0 && ::read(device_.Get(), &byte, 1) > 0;)
            bytes += byte;
        return bytes;
    }
    speed_t LineSpeed() const {
        termios line{};
        ::tcgetattr(device_.Get(), &line);
        return ::cfgetospeed(&line);
    }

    const sys::Descriptor device_{::posix_openpt(O_RDWR | O_NOCTTY)};
    ScriptedUser user;
    int notices = 0;
    Serial port{[this] { ++notices; }};
};

TEST_F(SerialPort, CarriesEveryByteBothWays) {
    const QByteArray bytes("\x1b\0\r\n\xff", 5);
    EXPECT_EQ(port.Write(bytes), 5);
    EXPECT_EQ(Receive(5), bytes);
    Send(bytes);
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.ReceiverPending() == 5; }));
    EXPECT_EQ(port.Read(0), "");
    EXPECT_EQ(port.Read(), bytes.left(1));
    EXPECT_EQ(port.Read(4), bytes.mid(1));
    EXPECT_EQ(user.TakeTexts(), QStringList());

    port.ReadIntervalTimeout = 10;
    port.SetTimeOut();
    Send("ab");
    EXPECT_EQ(port.Read(3), "ab");
    EXPECT_EQ(user.LastText(), "Not all bytes requested returned.");
}

TEST_F(SerialPort, AppliesOnlyTheSettingsItAccepts) {
    EXPECT_EQ(LineSpeed(), B9600);
    port.Baud(115200);
    port.ByteSize(6);
    port.Parity(5);
    EXPECT_EQ(std::tuple(port.Baud(), port.ByteSize(), port.Parity()), std::tuple(9600, 8, 0));
    port.Baud(19200);
    EXPECT_EQ(LineSpeed(), B9600);
    EXPECT_TRUE(port.SetProtocol());
    EXPECT_EQ(LineSpeed(), B19200);

    port.StopBits(1);
    EXPECT_FALSE(port.SetProtocol());
    EXPECT_TRUE(port.GetProtocol());
    EXPECT_EQ(std::tuple(port.Baud(), port.StopBits()), std::tuple(19200, 0));
}

TEST_F(SerialPort, TellsOfArrivalsOnlyWhileAsked) {
    EXPECT_TRUE(port.EnableEvents(Serial::kReceivedCharacter));
    EXPECT_FALSE(port.EnableEvents(Serial::kReceivedCharacter));
    Send("a");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices == 1; }));
    EXPECT_TRUE(port.DisableEvents());
    Send("b");
    EXPECT_EQ(port.Read(2), "ab");
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
}

TEST_F(SerialPort, StaysClosedWhenMissingTakenOrWithoutLineSettings) {
    for (const QString& name : {QString("/dev/no-such-port"), Name(), QString("/dev/null")}) {
        Serial other;
        EXPECT_FALSE(other.Open(name) || other.IsOpen() || other.Close()) << qPrintable(name);
        EXPECT_EQ(other.ErrorDesc, "CreateFile failed in Open.");
        EXPECT_NE(other.ErrorCode(), "0");
        EXPECT_EQ(other.Write("a"), 0);
    }
    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(Serial().Open(Name()));
}

TEST(ParallelPort, WritesToItsDeviceAlone) {
    const Sandbox sandbox;
    ScriptedUser user;
    const QString device = sandbox.Write("lp0", "");
    Paralel port, other;
    ASSERT_TRUE(port.Open(device));
    EXPECT_EQ(port.Write("text"), 4);
    EXPECT_FALSE(other.Open(device));
    EXPECT_EQ(user.LastText(), "Failed to open " + device + " port !");
    EXPECT_TRUE(port.Close());
    EXPECT_FALSE(port.Close());
    EXPECT_EQ(sandbox.Read("lp0"), "text");

    ASSERT_TRUE(port.Open("/dev/full"));
    EXPECT_EQ(port.Write("text"), 0);
    EXPECT_EQ(port.ErrorDesc, "WriteFile failed in Paralel:Write.");
}

} // namespace
