#include "platform/system/mail_handler.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/system/files.h"

namespace sys {

Result<QString> FindMailHandler() {
    const QString path = QStandardPaths::findExecutable("xdg-email");
    if (path.isEmpty())
        return Failure{Failure::Missing, "The desktop's mail handler, xdg-email, is not installed."};
    return path;
}

Status HandOverMail(const QString& handler, const Mail& mail) {
    QStringList arguments{"--utf8", "--subject", mail.subject, "--body", mail.text};
    for (const QString& file : mail.attachments) {
        if (!IsFile(file))
            return Failure{Failure::Missing, "No such attachment", file};
        arguments << "--attach" << QFileInfo(Resolve(file)).absoluteFilePath();
    }
    for (const QString& recipient : mail.recipients) {
        // The handler would take these for an option, or for a link that brings attachments of its own.
        if (recipient.isEmpty() || recipient.startsWith(u'-') || recipient.contains(u':'))
            return Failure{Failure::Invalid, "Not an address: " + recipient};
        arguments << recipient;
    }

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
