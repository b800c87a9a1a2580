#include "foundation/ports.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include "foundation/boxes.h"

namespace {

constexpr std::array kBaudRates{110,   300,   600,   1200,  2400,   4800,  9600,
                                14400, 19200, 38400, 56000, 128000, 256000};
constexpr std::array kParities{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                               QSerialPort::MarkParity, QSerialPort::SpaceParity};
constexpr std::array kStopBits{QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
/// As the interval, with no other limit: a read takes what has arrived and does not wait.
constexpr quint32 kLongest = std::numeric_limits<quint32>::max();
constexpr char kShortWrite[] = "Error writing to device.";

int IndexOf(const auto& values, auto value) {
    return int(std::ranges::find(values, value) - values.begin());
}

QDeadlineTimer After(qint64 milliseconds) {
    return milliseconds == 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds);
}

/// As QSerialPort waits: -1 is for ever.
int Remaining(const QDeadlineTimer& deadline) {
    return int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}

} // namespace

bool Port::Fail(const QString& description, int code) {
    ErrorDesc = description;
    ErrorCode(code);
    return false;
}

// Serial

Serial::Serial(std::function<void()> on_received) : port_(std::make_unique<QSerialPort>()) {
    const auto notify = [this, on_received = std::move(on_received)] {
        if (on_received && (event_mask_.value_or(0) & kReceivedCharacter))
            on_received();
    };
    QObject::connect(port_.get(), &QSerialPort::readyRead, port_.get(), notify, Qt::QueuedConnection);
}

Serial::~Serial() = default;

bool Serial::Fail(const QString& description) {
    const int code = port_->error();
    port_->clearError();
    return Port::Fail(description, code);
}

bool Serial::Open(const QString& device) {
    Close();
    baud_ = QSerialPort::Baud9600;
    byte_size_ = QSerialPort::Data8;
    parity_ = stop_bits_ = 0;
    port_->setPortName(device);
    // Opening applies the line settings too, and closes a port that refuses them.
    if (!HandOverProtocol() || !port_->open(QIODevice::ReadWrite))
        return Fail("CreateFile failed in Open.");
    port_->setReadBufferSize(ReceiveBufferSize);
    transmit_size_ = std::max<qint64>(TransmitBufferSize, 1);
    TimeOuts() = std::tuple(kLongest, 500, 1000, 0, 1000);
    SetTimeOut();
    Flush();
    return true;
}

bool Serial::Close() {
    if (!IsOpen())
        return false;
    DisableEvents();
    Flush();
    port_->close();
    return true;
}

bool Serial::IsOpen() const {
    return port_->isOpen();
}

qint64 Serial::Write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    if (!IsOpen()) {
        Port::Fail("WriteFile failed in Serial:Write.", QSerialPort::NotOpenError);
        return 0;
    }

    const qint64 allowed = std::get<kWriteMultiplier>(applied_time_outs_) * bytes.size() +
                           std::get<kWriteConstant>(applied_time_outs_);
    const QDeadlineTimer deadline = std::min(After(allowed), QDeadlineTimer(kWritePatience));
    for (qint64 done = 0; done < bytes.size(); done += transmit_size_) {
        port_->write(bytes.mid(done, transmit_size_));
        while (port_->bytesToWrite() > 0) {
            if (port_->waitForBytesWritten(Remaining(deadline)))
                continue;
            Fail(port_->error() == QSerialPort::TimeoutError ? kShortWrite
                                                             : "WriteFile failed in Serial:Write.");
            port_->clear(QSerialPort::Output);
            return 0;
        }
    }
    return bytes.size();
}

QByteArray Serial::Read(int count) {
    if (count <= 0)
        return {};
    if (!IsOpen()) {
        Port::Fail("ReadFile failed in Serial:Read(2).", QSerialPort::NotOpenError);
        return {};
    }

    const qint64 interval = std::get<kReadInterval>(applied_time_outs_);
    const qint64 allowed = std::get<kReadMultiplier>(applied_time_outs_) * qint64{count} +
                           std::get<kReadConstant>(applied_time_outs_);
    const QDeadlineTimer deadline = interval == kLongest && allowed == 0 ? QDeadlineTimer(0) : After(allowed);
    QByteArray bytes = port_->read(count);
    while (bytes.size() < count) {
        if (!port_->waitForReadyRead(
                Remaining(bytes.isEmpty() ? deadline : std::min(deadline, After(interval))))) {
            if (port_->error() != QSerialPort::TimeoutError)
                Fail("ReadFile failed in Serial:Read(1).");
            break;
        }
        bytes += port_->read(count - bytes.size());
    }
    if (!bytes.isEmpty() && bytes.size() < count)
        BoxInfo(nullptr, "Serial", "Not all bytes requested returned.");
    return bytes;
}

qint64 Serial::ReceiverPending() {
    if (!IsOpen())
        return 0;
    port_->waitForReadyRead(0);
    return port_->bytesAvailable();
}

bool Serial::Flush() {
    if (!IsOpen())
        return Port::Fail("PurgeComm failed.", QSerialPort::NotOpenError);
    return port_->clear() || Fail("PurgeComm failed.");
}

bool Serial::GetProtocol() {
    if (!IsOpen())
        return false;
    baud_ = port_->baudRate();
    byte_size_ = port_->dataBits();
    parity_ = IndexOf(kParities, port_->parity());
    stop_bits_ = IndexOf(kStopBits, port_->stopBits());
    return true;
}

bool Serial::SetProtocol() {
    if (!IsOpen())
        return false;
    // QSerialPort would quietly set one stop bit instead.
    if (kStopBits[stop_bits_] == QSerialPort::OneAndHalfStop)
        return Port::Fail("SetCommState failed in SetProtocol.", QSerialPort::UnsupportedOperationError);
    return HandOverProtocol() || Fail("SetCommState failed in SetProtocol.");
}

bool Serial::HandOverProtocol() {
    return port_->setBaudRate(baud_) && port_->setDataBits(QSerialPort::DataBits(byte_size_)) &&
           port_->setParity(kParities[parity_]) && port_->setStopBits(kStopBits[stop_bits_]);
}

bool Serial::GetTimeOut() {
    if (IsOpen())
        TimeOuts() = applied_time_outs_;
    return IsOpen();
}

bool Serial::SetTimeOut() {
    if (IsOpen())
        applied_time_outs_ = TimeOuts();
    return IsOpen();
}

bool Serial::EnableEvents(int mask) {
    if (event_mask_)
        return false;
    event_mask_ = mask;
    if (!IsOpen())
        BoxInfo(nullptr, "PortWatcher Error", "SetCommMask failed!");
    return true;
}

bool Serial::DisableEvents() {
    event_mask_.reset();
    return true;
}

void Serial::Baud(int rate) {
    if (std::ranges::count(kBaudRates, rate) != 0)
        baud_ = rate;
}

void Serial::ByteSize(int bits) {
    if (bits == QSerialPort::Data7 || bits == QSerialPort::Data8)
        byte_size_ = bits;
}

void Serial::Parity(int parity) {
    if (parity >= 0 && parity < std::ssize(kParities))
        parity_ = parity;
}

void Serial::StopBits(int stop_bits) {
    if (stop_bits >= 0 && stop_bits < std::ssize(kStopBits))
        stop_bits_ = stop_bits;
}

// Paralel

bool Paralel::Open(const QString& device) {
    Close();
    if (auto opened = sys::Device::Open(device)) {
        device_.emplace(std::move(*opened));
    } else {
        Fail("Failed to open " + device + " port !", opened.Error().osCode);
        BoxError(nullptr, ErrorDesc);
    }
    return IsOpen();
}

bool Paralel::Close() {
    const bool was_open = IsOpen();
    device_.reset();
    return was_open;
}

qint64 Paralel::Write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    const Result<qint64> written =
        device_ ? device_->Write(bytes, kWritePatience) : Failure{.kind = Failure::Invalid, .osCode = EBADF};
    if (!written)
        Fail("WriteFile failed in Paralel:Write.", written.Error().osCode);
    else if (*written != bytes.size())
        Fail(kShortWrite, ETIMEDOUT);
    return written.ValueOr(0);
}
