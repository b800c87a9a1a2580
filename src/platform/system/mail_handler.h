#pragma once

#include <QStringList>

#include "platform/runtime/result.h"

namespace sys {

struct Mail {
    QString subject, text;
    QStringList attachments, recipients;
};

/// The path of the program through which the desktop's mail client is reached.
Result<QString> FindMailHandler();

/// Has the mail client show the mail for the user to send. No shell sees the texts. Windows keep painting
/// until the handler has ended, which may be before the client has read the attachments. The failure is
/// Missing for an attachment that is not there, and Invalid for a recipient that is no address.
Status HandOverMail(const QString& handler, const Mail& mail);

} // namespace sys
