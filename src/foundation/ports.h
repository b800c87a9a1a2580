#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/system/device.h"
#include "platform/system/serial_line.h"

/// A connection to a device. A failure gives false, 0 or no bytes, and is kept in ErrorDesc and ErrorCode.
/// This base leads nowhere: it opens, and takes no bytes.
class Port {
public:
    virtual ~Port() = default;

    virtual bool Open(const QString& /*device*/) { return true; }
    virtual bool Close() { return true; }
    virtual bool SetProtocol() { return true; }
    /// Waits for a second at most, and gives the count of bytes written.
    virtual qint64 Write(const QByteArray& /*bytes*/) { return 0; }

    /// In digits: the port's own error code for a serial port, otherwise an errno.
    QString ErrorCode() const { return QString::number(error_code_); }
    void ErrorCode(int code) { error_code_ = code; }
    QString ErrorDesc;

protected:
    static constexpr std::chrono::milliseconds kWritePatience{1000};

    /// Always false.
    bool Fail(const QString& description, int code);

private:
    int error_code_ = 0;
};

/// A serial port, such as "/dev/ttyS0". Open first: it puts every setting back to its start value. Then
/// change the settings, and apply them with SetProtocol and SetTimeOut.
class Serial : public Port {
public:
    /// The event "a character has arrived".
    static constexpr int kReceivedCharacter = 1;

    /// While that event is enabled, `on_received` runs from the event loop after each arrival.
    explicit Serial(std::function<void()> on_received = {});
    ~Serial() override;

    /// At 9600 baud, 8 bits, no parity and one stop bit. A port that refuses these is closed again.
    bool Open(const QString& device) override;
    bool Close() override;
    bool IsOpen() const;
    qint64 Write(const QByteArray& bytes) override;
    /// Waits as the time-outs say. A box tells when only some of the bytes came.
    QByteArray Read(int count = 1);
    qint64 ReceiverPending();
    /// Discards what waits in either direction.
    bool Flush();

    // False while the port is closed.
    bool GetProtocol();
    bool SetProtocol() override;
    bool GetTimeOut();
    bool SetTimeOut();

    /// False when they are enabled already.
    bool EnableEvents(int mask);
    bool DisableEvents();

    // A value that a setting does not accept changes nothing.
    int Baud() const { return baud_; }
    void Baud(int rate);
    int ByteSize() const { return byte_size_; }
    void ByteSize(int bits);
    /// From 0: none, odd, even, mark, space.
    int Parity() const { return parity_; }
    void Parity(int parity);
    /// From 0: one, one and a half, two.
    int StopBits() const { return stop_bits_; }
    void StopBits(int stop_bits);

    // In milliseconds. A transfer has the constant, and the multiplier for each byte; 0 is no limit.
    quint32 ReadIntervalTimeout = 0, ReadTimeoutMultiplier = 0, ReadTimeoutConstant = 0;
    quint32 WriteTimeoutMultiplier = 0, WriteTimeoutConstant = 0;
    /// How much is read ahead, and how much is handed to the driver at once, from the next Open on.
    quint16 ReceiveBufferSize = 4096, TransmitBufferSize = 4096;

private:
    enum TimeOut { kReadInterval, kReadMultiplier, kReadConstant, kWriteMultiplier, kWriteConstant };

    auto TimeOuts() {
        return std::tie(ReadIntervalTimeout, ReadTimeoutMultiplier, ReadTimeoutConstant,
                        WriteTimeoutMultiplier, WriteTimeoutConstant);
    }
    sys::LineSettings Protocol() const;
    bool Fail(const QString& description, const Failure& failure);

    sys::SerialLine line_;
    std::tuple<quint32, quint32, quint32, quint32, quint32> applied_time_outs_;
    std::optional<int> event_mask_;
    qint64 transmit_size_ = 0;
    int baud_ = 0, byte_size_ = 0, parity_ = 0, stop_bits_ = 0;
};

/// A parallel port, such as "/dev/lp0".
class Paralel : public Port {
public:
    /// A failure also shows a box.
    bool Open(const QString& device) override;
    bool Close() override;
    bool IsOpen() const { return device_.has_value(); }
    qint64 Write(const QByteArray& bytes) override;

private:
    std::optional<sys::Device> device_;
};
