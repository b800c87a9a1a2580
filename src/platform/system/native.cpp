#include "platform/system/native.h"

#include "platform/system/files.h"

namespace sys {

Failure OsFailure(const char* verb, const QString& path, int code, const QString& reason) {
    const bool in_use = code == EWOULDBLOCK;
    const bool missing = code == ENOENT || code == ENOTDIR;
    // Not qt_error_string, which takes a code for a Windows error there.
    const QString told = in_use ? "The file is in use" : reason.isEmpty() ? ErrnoText(code) : reason;
    const Failure::Kind kind = in_use ? Failure::InUse : missing ? Failure::Missing : Failure::Io;
    return {kind, QString("Cannot %1 %2: %3").arg(verb, Shown(path), told), path, code, code};
}

} // namespace sys
