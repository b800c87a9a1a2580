#include "platform/system/mail_handler.h"

#include <QFileInfo>

#include "platform/system/files.h"
#include "platform/system/native.h"

namespace sys {

Status HandOverMail(const QString& handler, const Mail& mail) {
    Mail checked = mail;
    for (QString& file : checked.attachments) {
        if (!IsFile(file))
            return Failure{Failure::Missing, "No such attachment", file};
        file = QFileInfo(Resolve(file)).absoluteFilePath();
    }
    for (const QString& recipient : mail.recipients) {
        // A handler would take these for an option, or for a link that brings attachments of its own.
        if (recipient.isEmpty() || recipient.startsWith(u'-') || recipient.contains(u':'))
            return Failure{Failure::Invalid, "Not an address: " + recipient};
    }
    return DeliverMail(handler, checked);
}

} // namespace sys
