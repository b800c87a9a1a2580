#include <QFile>

#include "platform/system/native.h"

namespace sys {

std::optional<QByteArray> NarrowPath(const QString& path) {
    return QFile::encodeName(path);
}

} // namespace sys
