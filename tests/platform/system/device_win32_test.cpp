#include "platform/system/device.h"

#include <windows.h>

#include <QCoreApplication>

#include "tests/platform/runtime/support/results.h"

namespace {

using namespace std::chrono_literals;

/// A device that takes nothing until its far end reads: a pipe that holds no bytes of its own.
class StalledDevice {
public:
    StalledDevice()
        : handle_(CreateNamedPipeW(Name().toStdWString().c_str(), PIPE_ACCESS_DUPLEX,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr)) {}
    ~StalledDevice() { CloseHandle(handle_); }

    static QString Name() {
        return QString(R"(\\.\pipe\vu-rozid-device-%1)").arg(QCoreApplication::applicationPid());
    }
    /// All that the device has taken.
    QByteArray Taken() const {
        QByteArray taken;
        DWORD waiting = 0;
        while (PeekNamedPipe(handle_, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
            QByteArray part(waiting, Qt::Uninitialized);
            DWORD read = 0;
            ReadFile(handle_, part.data(), waiting, &read, nullptr);
            taken += part.left(read);
        }
        return taken;
    }

private:
    HANDLE handle_;
};

// Wine's pipes end a cancelled write at once; a driver that ignores the cancellation is given up a second
// later, which no device here can show. The write ends at its patience: the bounds lie midway, between at
// once and the patience, and between the patience and that second later.
TEST(Device, AWriteThatTheDeviceDoesNotTakeInTimeEndsAndSaysWhatWasTaken) {
    constexpr auto kPatience = 300ms, kGivenUp = kPatience + 1s;
    const StalledDevice stalled;
    sys::Device device = Must(sys::Device::Open(StalledDevice::Name()));
    const QByteArray bytes(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    const qint64 written = Must(device.Write(bytes, kPatience));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, kPatience / 2);
    EXPECT_LT(waited, (kPatience + kGivenUp) / 2);
    EXPECT_LT(written, bytes.size());
    EXPECT_EQ(stalled.Taken(), bytes.left(written));
}

} // namespace
