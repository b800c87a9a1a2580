#include "platform/system/checksum.h"

#include <zlib.h>

namespace sys {

quint32 Crc32(QByteArrayView bytes, quint32 before) {
    return quint32(crc32_z(before, reinterpret_cast<const Bytef*>(bytes.data()), size_t(bytes.size())));
}

} // namespace sys
