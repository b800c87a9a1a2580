#pragma once

#include <QByteArrayView>

namespace sys {

/// The CRC-32 of zip archives, continued from the checksum of the bytes before.
quint32 Crc32(QByteArrayView bytes, quint32 before = 0);

} // namespace sys
