#pragma once

#include <QByteArrayView>
#include <chrono>

#include "platform/system/native.h"

namespace sys {

/// The file of a device that takes a stream of bytes, such as "/dev/lp0".
class Device {
public:
    /// Fails while another Device is open on it.
    static Result<Device> Open(const QString& path);

    /// The count of bytes that the device took in that time.
    Result<qint64> Write(QByteArrayView bytes, std::chrono::milliseconds patience);

private:
    Device(Descriptor descriptor, QString path)
        : descriptor_(std::move(descriptor)), path_(std::move(path)) {}

    Descriptor descriptor_;
    QString path_;
};

} // namespace sys
