#include "platform/system/launcher.h"

#include <QProcess>

#include "platform/system/files.h"

namespace sys {
namespace {

Failure NotStarted(const QString& path) {
    return {IsFile(path) ? Failure::Io : Failure::Missing, "The program could not be started", path};
}

} // namespace

Status StartProgram(const QString& path, const QStringList& arguments) {
    if (!QProcess::startDetached(Resolve(path), arguments))
        return NotStarted(path);
    return {};
}

Result<int> RunToEnd(const QString& path, const QStringList& arguments, const QString& folder) {
    constexpr int kNoTimeLimit = -1;
    QProcess process;
    process.setWorkingDirectory(Resolve(folder));
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(Resolve(path), arguments);
    if (!process.waitForStarted(kNoTimeLimit))
        return NotStarted(path);
    process.waitForFinished(kNoTimeLimit);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace sys
