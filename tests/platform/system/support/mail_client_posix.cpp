#include <QFile>

#include "tests/platform/system/support/mail_client.h"
#include "tests/platform/system/support/sandbox.h"

// The mail goes through the desktop's handler, which the sandbox's own folder of programs leaves out.
MailClientStandIn::MailClientStandIn(const Sandbox& sandbox) : sandbox_(sandbox), kept_(qgetenv("PATH")) {
    qputenv("PATH", sandbox.Path("bin").toUtf8());
}

MailClientStandIn::~MailClientStandIn() {
    qputenv("PATH", kept_);
}

void MailClientStandIn::Install(int result, Calls) {
    const QString script =
        QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\nexit %2\n").arg(sandbox_.Path("mail")).arg(result);
    QFile::setPermissions(sandbox_.Write("bin/xdg-email", script.toUtf8()),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString MailClientStandIn::Record(const sys::Mail& mail) {
    QString record = "--utf8|--subject|" + mail.subject + "|--body|" + mail.text + "|";
    for (const QString& file : mail.attachments)
        record += "--attach|" + file + "|";
    for (const QString& recipient : mail.recipients)
        record += recipient + "|";
    return record;
}
