#include "foundation/ports.h"

#include "foundation/boxes.h"

namespace {

constexpr std::array kBaudRates{110,   300,   600,   1200,  2400,   4800,  9600,
                                14400, 19200, 38400, 56000, 128000, 256000};
constexpr int kParities = 5, kStopBits = 3;
/// As the interval, with no other limit: a read takes what has arrived and does not wait.
constexpr quint32 kLongest = std::numeric_limits<quint32>::max();
constexpr char kShortWrite[] = "Error writing to device.";

QDeadlineTimer After(qint64 milliseconds) {
    return milliseconds == 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds);
}

} // namespace

bool Port::Fail(const QString& description, int code) {
    ErrorDesc = description;
    ErrorCode(code);
    return false;
}

// Serial

Serial::Serial(std::function<void()> on_received)
    : line_([this, on_received = std::move(on_received)] {
          if (on_received && (event_mask_.value_or(0) & kReceivedCharacter))
              on_received();
      }) {}

Serial::~Serial() = default;

bool Serial::Fail(const QString& description, const Failure& failure) {
    return Port::Fail(description, failure.osCode);
}

bool Serial::Open(const QString& device) {
    Close();
    baud_ = 9600;
    byte_size_ = 8;
    parity_ = stop_bits_ = 0;
    if (const Status opened = line_.Open(device, Protocol(), ReceiveBufferSize); !opened)
        return Fail("CreateFile failed in Open.", opened.Error());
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
    line_.Close();
    return true;
}

bool Serial::IsOpen() const {
    return line_.IsOpen();
}

qint64 Serial::Write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return 0;
    if (!IsOpen()) {
        Fail("WriteFile failed in Serial:Write.", sys::SerialLine::NotOpen());
        return 0;
    }

    const qint64 allowed = std::get<kWriteMultiplier>(applied_time_outs_) * bytes.size() +
                           std::get<kWriteConstant>(applied_time_outs_);
    const QDeadlineTimer deadline = std::min(After(allowed), QDeadlineTimer(kWritePatience));
    for (qint64 done = 0; done < bytes.size(); done += transmit_size_) {
        const QByteArrayView chunk =
            QByteArrayView(bytes).sliced(done, std::min(transmit_size_, bytes.size() - done));
        const Result<qint64> sent = line_.Write(chunk, deadline);
        if (!sent || *sent < chunk.size()) {
            sent ? Port::Fail(kShortWrite, ETIMEDOUT)
                 : Fail("WriteFile failed in Serial:Write.", sent.Error());
            return 0;
        }
    }
    return bytes.size();
}

QByteArray Serial::Read(int count) {
    if (count <= 0)
        return {};
    if (!IsOpen()) {
        Fail("ReadFile failed in Serial:Read(2).", sys::SerialLine::NotOpen());
        return {};
    }

    const qint64 interval = std::get<kReadInterval>(applied_time_outs_);
    const qint64 allowed = std::get<kReadMultiplier>(applied_time_outs_) * qint64{count} +
                           std::get<kReadConstant>(applied_time_outs_);
    const QDeadlineTimer deadline = interval == kLongest && allowed == 0 ? QDeadlineTimer(0) : After(allowed);
    QByteArray bytes = line_.Take(count).ValueOr({});
    while (bytes.size() < count) {
        const Result<bool> arrived =
            line_.WaitForArrival(bytes.isEmpty() ? deadline : std::min(deadline, After(interval)));
        if (!arrived)
            Fail("ReadFile failed in Serial:Read(1).", arrived.Error());
        const Result<QByteArray> more = arrived && *arrived ? line_.Take(count - bytes.size()) : QByteArray();
        if (!more)
            Fail("ReadFile failed in Serial:Read(2).", more.Error());
        if (more.ValueOr({}).isEmpty())
            break;
        bytes += *more;
    }
    if (!bytes.isEmpty() && bytes.size() < count)
        BoxInfo(nullptr, "Serial", "Not all bytes requested returned.");
    return bytes;
}

qint64 Serial::ReceiverPending() {
    return IsOpen() ? line_.Pending() : 0;
}

bool Serial::Flush() {
    if (!IsOpen())
        return Fail("PurgeComm failed.", sys::SerialLine::NotOpen());
    const Status purged = line_.Purge();
    return purged || Fail("PurgeComm failed.", purged.Error());
}

bool Serial::GetProtocol() {
    if (!IsOpen())
        return false;
    const sys::LineSettings settings = line_.Settings();
    baud_ = settings.baud;
    byte_size_ = settings.dataBits;
    parity_ = settings.parity;
    stop_bits_ = settings.stopBits;
    return true;
}

bool Serial::SetProtocol() {
    if (!IsOpen())
        return false;
    const Status applied = line_.Apply(Protocol());
    return applied || Fail("SetCommState failed in SetProtocol.", applied.Error());
}

sys::LineSettings Serial::Protocol() const {
    return {baud_, byte_size_, parity_, stop_bits_};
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
    if (bits == 7 || bits == 8)
        byte_size_ = bits;
}

void Serial::Parity(int parity) {
    if (parity >= 0 && parity < kParities)
        parity_ = parity;
}

void Serial::StopBits(int stop_bits) {
    if (stop_bits >= 0 && stop_bits < kStopBits)
        stop_bits_ = stop_bits;
}

// Paralel

bool Paralel::Open(const QString& device) {
    Close();
    if (auto opened = sys::Device::Open(device)) {
        device_.emplace(std::move(*opened));
    } else {
        Fail("Failed to open " + device + " port !", opened.Error().systemCode);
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
        Fail("WriteFile failed in Paralel:Write.", written.Error().systemCode);
    else if (*written != bytes.size())
        Fail(kShortWrite, ETIMEDOUT);
    return written.ValueOr(0);
}
