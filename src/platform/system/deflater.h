#pragma once

#include <QByteArray>

#include "platform/runtime/result.h"

namespace sys {

/// Makes one deflate stream on several cores at once: the cashier waits for the backup. Private to the
/// archive code.
class Deflater {
public:
    /// As much as keeps the cores busy in one call.
    static constexpr qint64 kBatch = 4 << 20;

    /// The next part of the stream. No input ends it.
    Result<QByteArray> Deflate(QByteArrayView input);

    bool HasEnded() const { return ended_; }
    /// Of all the input so far.
    qint64 Size() const { return size_; }
    quint32 Checksum() const { return checksum_; }

private:
    bool ended_ = false;
    qint64 size_ = 0;
    quint32 checksum_ = 0;
};

} // namespace sys
