#include "platform/system/native.h"

namespace sys {

Failure OsFailure(const char* verb, const QString& path, int code) {
    const bool inUse = code == EWOULDBLOCK;
    const bool missing = code == ENOENT || code == ENOTDIR;
    const QString reason = inUse ? "The file is in use" : qt_error_string(code);
    const Failure::Kind kind = inUse ? Failure::InUse : missing ? Failure::Missing : Failure::Io;
    return {kind, QString("Cannot %1 %2: %3").arg(verb, path, reason), path, code};
}

} // namespace sys
