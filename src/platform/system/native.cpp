#include "platform/system/native.h"

#include "platform/system/process.h"

namespace sys {

Failure OsFailure(const char* verb, const QString& path, int code, const QString& reason) {
    const bool in_use = code == EWOULDBLOCK;
    const bool missing = code == ENOENT || code == ENOTDIR;
    // On Windows, Qt's error text would take the errno for a Windows error code.
    const QString told = in_use ? "The file is in use" : reason.isEmpty() ? OsErrorText(code) : reason;
    const Failure::Kind kind = in_use ? Failure::InUse : missing ? Failure::Missing : Failure::Io;
    return {kind, QString("Cannot %1 %2: %3").arg(verb, path, told), path, code};
}

} // namespace sys
