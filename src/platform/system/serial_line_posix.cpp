#include <QSerialPort>

#include "platform/system/serial_line.h"

namespace sys {
namespace {

constexpr std::array kParities{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                               QSerialPort::MarkParity, QSerialPort::SpaceParity};
constexpr std::array kStopBits{QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};

int IndexOf(const auto& values, auto value) {
    return int(std::ranges::find(values, value) - values.begin());
}

/// As QSerialPort waits: -1 is for ever.
int Remaining(const QDeadlineTimer& deadline) {
    return int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

} // namespace

struct SerialLine::Port {
    QSerialPort line;

    /// The port's error, which it forgets.
    Failure Failed() {
        const Failure failure{Failure::Io, line.errorString(), line.portName(), int(line.error())};
        line.clearError();
        return failure;
    }

    bool Hand(const LineSettings& settings) {
        return line.setBaudRate(settings.baud) &&
               line.setDataBits(QSerialPort::DataBits(settings.dataBits)) &&
               line.setParity(kParities[settings.parity]) && line.setStopBits(kStopBits[settings.stopBits]);
    }
};

SerialLine::SerialLine(std::function<void()> on_arrival) : port_(std::make_unique<Port>()) {
    QObject::connect(&port_->line, &QSerialPort::readyRead, &port_->line, std::move(on_arrival),
                     Qt::QueuedConnection);
}

SerialLine::~SerialLine() = default;

Status SerialLine::Open(const QString& name, const LineSettings& settings, qint64 receive_buffer) {
    port_->line.setPortName(name);
    // Opening applies the line settings too, and closes a port that refuses them.
    if (!port_->Hand(settings) || !port_->line.open(QIODevice::ReadWrite))
        return port_->Failed();
    port_->line.setReadBufferSize(receive_buffer);
    return {};
}

void SerialLine::Close() {
    port_->line.close();
}

bool SerialLine::IsOpen() const {
    return port_->line.isOpen();
}

Status SerialLine::Apply(const LineSettings& settings) {
    // QSerialPort would quietly set one stop bit instead.
    if (kStopBits[settings.stopBits] == QSerialPort::OneAndHalfStop)
        return Failure{Failure::Invalid, "One and a half stop bits are not supported", port_->line.portName(),
                       QSerialPort::UnsupportedOperationError};
    return port_->Hand(settings) ? Status() : port_->Failed();
}

LineSettings SerialLine::Settings() const {
    const QSerialPort& line = port_->line;
    return {line.baudRate(), line.dataBits(), IndexOf(kParities, line.parity()),
            IndexOf(kStopBits, line.stopBits())};
}

Result<qint64> SerialLine::Write(QByteArrayView bytes, const QDeadlineTimer& deadline) {
    port_->line.write(bytes.data(), bytes.size());
    while (port_->line.bytesToWrite() > 0) {
        if (port_->line.waitForBytesWritten(Remaining(deadline)))
            continue;
        if (port_->line.error() != QSerialPort::TimeoutError)
            return port_->Failed();
        port_->line.clear(QSerialPort::Output);
        return 0;
    }
    return bytes.size();
}

Result<QByteArray> SerialLine::Take(qint64 most) {
    return port_->line.read(most);
}

Result<bool> SerialLine::WaitForArrival(const QDeadlineTimer& deadline) {
    if (port_->line.waitForReadyRead(Remaining(deadline)))
        return true;
    if (port_->line.error() != QSerialPort::TimeoutError)
        return port_->Failed();
    port_->line.clearError();
    return false;
}

qint64 SerialLine::Pending() {
    port_->line.waitForReadyRead(0);
    return port_->line.bytesAvailable();
}

Status SerialLine::Purge() {
    return port_->line.clear() ? Status() : port_->Failed();
}

Failure SerialLine::NotOpen() {
    return {Failure::Invalid, "The port is not open", {}, QSerialPort::NotOpenError};
}

} // namespace sys
