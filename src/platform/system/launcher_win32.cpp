#include <QDir>

#include "platform/system/files.h"
#include "platform/system/launcher.h"

namespace sys {
namespace {

/// No file name holds a double quote.
QString Quoted(const QString& path) {
    QString native = QDir::toNativeSeparators(Resolve(path));
    // A backslash before the closing quote would escape it; doubled, it stands for one, as a drive's root
    // needs.
    if (native.endsWith(u'\\'))
        native += u'\\';
    return u'"' + native + u'"';
}

} // namespace

// Every Windows since 10 has tar, which unpacks zip archives too, and overwrites as it goes.
QString UnpackCommand(const QString& archive, const QString& folder) {
    return "tar -xf " + Quoted(archive) + " -C " + Quoted(folder);
}

} // namespace sys
