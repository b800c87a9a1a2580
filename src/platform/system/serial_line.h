#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <functional>
#include <memory>

#include "platform/runtime/result.h"

namespace sys {

struct LineSettings {
    int baud = 9600;
    int dataBits = 8;
    int parity = 0;   ///< from 0: none, odd, even, mark, space
    int stopBits = 0; ///< from 0: one, one and a half, two
};

/// A serial port, such as "/dev/ttyS0" or "COM1", opened by this process alone. The failures keep the
/// port's own error code in osCode.
class SerialLine {
public:
    /// `on_arrival` runs from the event loop after bytes have arrived.
    explicit SerialLine(std::function<void()> on_arrival);
    ~SerialLine();

    /// With the settings, and room for that many bytes that arrive before they are read.
    Status Open(const QString& name, const LineSettings& settings, qint64 receive_buffer);
    void Close();
    bool IsOpen() const;

    /// A port that takes only some of them changes nothing.
    Status Apply(const LineSettings& settings);
    LineSettings Settings() const;

    /// The count sent by the deadline; after a short count, the rest is discarded.
    Result<qint64> Write(QByteArrayView bytes, const QDeadlineTimer& deadline);
    /// Up to `most` of the bytes that have arrived, without waiting.
    Result<QByteArray> Take(qint64 most);
    /// Whether a byte is there to take by the deadline.
    Result<bool> WaitForArrival(const QDeadlineTimer& deadline);
    /// The count of bytes that have arrived and wait to be taken.
    qint64 Pending();
    /// Discards what waits in either direction.
    Status Purge();

    /// What an operation on a closed port fails with.
    static Failure NotOpen();

private:
    struct Port;
    std::unique_ptr<Port> port_;
};

} // namespace sys
