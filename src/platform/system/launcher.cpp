#include "platform/system/launcher.h"

#include <QProcess>

#include "platform/system/files.h"

namespace sys {

Status StartProgram(const QString& path, const QStringList& arguments) {
    if (!QProcess::startDetached(Resolve(path), arguments))
        return Failure{IsFile(path) ? Failure::Io : Failure::Missing, "The program could not be started",
                       path};
    return {};
}

} // namespace sys
