#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>

#include "platform/system/mail_handler.h"
#include "platform/system/native.h"

namespace sys {

Result<QString> FindMailHandler() {
    const QString path = QStandardPaths::findExecutable("xdg-email");
    if (path.isEmpty())
        return Failure{Failure::Missing, "The desktop's mail handler, xdg-email, is not installed."};
    return path;
}

Status DeliverMail(const QString& handler, const Mail& mail) {
    QStringList arguments{"--utf8", "--subject", mail.subject, "--body", mail.text};
    for (const QString& file : mail.attachments)
        arguments << "--attach" << file;
    arguments << mail.recipients;

    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(handler, arguments);
    if (!process.waitForStarted())
        return Failure{Failure::Io, process.errorString(), handler};
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Failure{Failure::Io, "The mail client did not take the mail", handler};
    return {};
}

} // namespace sys
