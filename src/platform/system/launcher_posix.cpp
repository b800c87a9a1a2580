#include "platform/system/files.h"
#include "platform/system/launcher.h"

namespace sys {
namespace {

/// For the shell, which takes everything between single quotes as it stands but a single quote.
QString Quoted(const QString& path) {
    return u'\'' + QString(path).replace(u'\'', "'\\''") + u'\'';
}

} // namespace

QString UnpackCommand(const QString& archive, const QString& folder) {
    return "unzip -o " + Quoted(Resolve(archive)) + " -d " + Quoted(Resolve(folder));
}

} // namespace sys
