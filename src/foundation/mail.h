#pragma once

#include "platform/system/mail_handler.h"

class QObject;

/// The results of the mail calls that can arise here. MAPIErrorText knows more.
enum MailResult {
    kMailSuccess = 0,
    kMailFailure = 2,
    kMailAttachmentNotFound = 11,
    kMailNotLoggedOn = 19,
    kMailInvalidRecipient = 25,
};

/// True when the mail client has taken the mail, for the user to confirm. Otherwise a box has said why not.
bool VOSendMail(QObject* owner, const QString& subject, const QString& text, const QStringList& attachments,
                const QStringList& recipients);

/// Finds the mail handler, which is then kept until MAPIExit. False after a box.
bool MAPIInit();
void MAPIExit();

/// The handle is good until MAPILogoff. The mail client asks for its account's password by itself.
MailResult MAPILogon(int& handle);
MailResult MAPISendMail(int handle, const sys::Mail& mail);
MailResult MAPILogoff(int handle);

/// In both languages at once; "###" for an unknown code.
QString MAPIErrorText(int code);
