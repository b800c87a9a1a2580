#include "platform/system/serial_line_win32.h"

#include <QThread>
#include <QTimer>

#include "platform/system/native_win32.h"

namespace sys {
namespace {

/// How often the port is looked at for arrivals and while waiting for them.
constexpr std::chrono::milliseconds kLookEvery{10};

/// A read takes what has arrived and never waits; a write waits as long as it is given.
COMMTIMEOUTS TimeoutsFor(const QDeadlineTimer& write_deadline) {
    const qint64 write_ms =
        write_deadline.isForever() ? 0 : std::max<qint64>(write_deadline.remainingTime(), 1);
    return {.ReadIntervalTimeout = MAXDWORD, .WriteTotalTimeoutConstant = DWORD(write_ms)};
}

Failure Failed(const QString& name) {
    const DWORD code = GetLastError();
    return {Failure::Io, WindowsErrorText(code), name, int(code)};
}

} // namespace

DCB LineState(DCB line, const LineSettings& settings) {
    line.BaudRate = DWORD(settings.baud);
    line.ByteSize = BYTE(settings.dataBits);
    line.Parity = BYTE(settings.parity); // the same order as NOPARITY to SPACEPARITY
    line.StopBits = BYTE(settings.stopBits);
    line.fBinary = true;
    line.fParity = settings.parity != NOPARITY;
    // No flow control, whatever the port had before, as on the other system: XON and XOFF would be taken
    // out of the data, and a device that never raises CTS or DSR would stop every write. Every byte
    // arrives, a NUL and one with an error too, and DTR and RTS stay raised.
    line.fOutxCtsFlow = false;
    line.fOutxDsrFlow = false;
    line.fDsrSensitivity = false;
    line.fOutX = false;
    line.fInX = false;
    line.fNull = false;
    line.fErrorChar = false;
    line.fAbortOnError = false;
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    // Unused, but checked all the same: "The SetCommState function fails if the XonChar member of the DCB
    // structure is equal to the XoffChar member." Some virtual ports report both as 0.
    line.XonChar = 0x11;
    line.XoffChar = 0x13;
    return line;
}

struct SerialLine::Port {
    QString name;
    Descriptor handle{-1};
    QTimer looking;
    DWORD seen = 0; ///< bytes waiting at the last look

    HANDLE Handle() const { return handle.Get<HANDLE>(); }

    /// The count of bytes that wait to be taken, or nothing when the port fails.
    std::optional<DWORD> Waiting() const {
        COMSTAT state{};
        DWORD errors = 0;
        if (!ClearCommError(Handle(), &errors, &state))
            return std::nullopt;
        return state.cbInQue;
    }

    Status Hand(const LineSettings& settings) {
        DCB line{.DCBlength = sizeof(DCB)};
        if (!GetCommState(Handle(), &line))
            return Failed(name);
        line = LineState(line, settings);
        return SetCommState(Handle(), &line) ? Status() : Failed(name);
    }
};

SerialLine::SerialLine(std::function<void()> on_arrival) : port_(std::make_unique<Port>()) {
    port_->looking.setInterval(kLookEvery);
    QObject::connect(&port_->looking, &QTimer::timeout, [this, on_arrival = std::move(on_arrival)] {
        const DWORD waiting = port_->Waiting().value_or(0);
        const bool arrived = waiting > port_->seen;
        port_->seen = waiting;
        if (arrived && on_arrival)
            on_arrival();
    });
}

SerialLine::~SerialLine() = default;

Status SerialLine::Open(const QString& name, const LineSettings& settings, qint64 receive_buffer) {
    Close();
    port_->name = name;
    // "COM10" and above are reached only by the device's full name.
    const QString device = name.startsWith(u"\\\\.\\") ? name : "\\\\.\\" + name;
    port_->handle = Descriptor(reinterpret_cast<Descriptor::Native>(CreateFileW(
        device.toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
    if (!IsOpen())
        return Failed(name);
    const DWORD queue = DWORD(std::clamp<qint64>(receive_buffer, 1, MAXDWORD));
    COMMTIMEOUTS timeouts = TimeoutsFor(QDeadlineTimer(QDeadlineTimer::Forever));
    const Status set = SetupComm(port_->Handle(), queue, queue) && SetCommTimeouts(port_->Handle(), &timeouts)
                           ? port_->Hand(settings)
                           : Failed(name);
    if (!set) {
        Close();
        return set;
    }
    port_->seen = 0;
    port_->looking.start();
    return {};
}

void SerialLine::Close() {
    port_->looking.stop();
    port_->handle = Descriptor(-1);
}

bool SerialLine::IsOpen() const {
    return port_->Handle() != INVALID_HANDLE_VALUE;
}

Status SerialLine::Apply(const LineSettings& settings) {
    return port_->Hand(settings);
}

LineSettings SerialLine::Settings() const {
    DCB line{.DCBlength = sizeof(DCB)};
    GetCommState(port_->Handle(), &line);
    return {int(line.BaudRate), line.ByteSize, line.Parity, line.StopBits};
}

Result<qint64> SerialLine::Write(QByteArrayView bytes, const QDeadlineTimer& deadline) {
    COMMTIMEOUTS timeouts = TimeoutsFor(deadline);
    DWORD sent = 0;
    if (!SetCommTimeouts(port_->Handle(), &timeouts) ||
        !WriteFile(port_->Handle(), bytes.data(), DWORD(bytes.size()), &sent, nullptr))
        return Failed(port_->name);
    if (sent < bytes.size())
        PurgeComm(port_->Handle(), PURGE_TXABORT | PURGE_TXCLEAR);
    return qint64{sent};
}

Result<QByteArray> SerialLine::Take(qint64 most) {
    QByteArray bytes(most, Qt::Uninitialized);
    DWORD taken = 0;
    if (!ReadFile(port_->Handle(), bytes.data(), DWORD(most), &taken, nullptr))
        return Failed(port_->name);
    bytes.truncate(taken);
    port_->seen = port_->Waiting().value_or(0);
    return bytes;
}

Result<bool> SerialLine::WaitForArrival(const QDeadlineTimer& deadline) {
    while (true) {
        const std::optional<DWORD> waiting = port_->Waiting();
        if (!waiting)
            return Failed(port_->name);
        if (*waiting > 0)
            return true;
        if (deadline.hasExpired())
            return false;
        const qint64 rest = deadline.isForever() ? kLookEvery.count() : deadline.remainingTime();
        QThread::msleep(std::clamp<qint64>(rest, 0, kLookEvery.count()));
    }
}

qint64 SerialLine::Pending() {
    return port_->Waiting().value_or(0);
}

Status SerialLine::Purge() {
    constexpr DWORD kEverything = PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR;
    return PurgeComm(port_->Handle(), kEverything) ? Status() : Failed(port_->name);
}

Failure SerialLine::NotOpen() {
    return {Failure::Invalid, WindowsErrorText(ERROR_INVALID_HANDLE), {}, ERROR_INVALID_HANDLE};
}

} // namespace sys
