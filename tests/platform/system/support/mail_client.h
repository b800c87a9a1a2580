#pragma once

#include <QString>

#include "platform/system/mail_handler.h"

class Sandbox;

/// While it lives the system has no mail client, until Install gives it a stand-in of its own kind, which
/// writes each mail that it takes down in the sandbox's file "mail" and answers with `result`: a handler's
/// exit code on POSIX, a Simple MAPI result on Windows.
class MailClientStandIn {
public:
    /// On Windows, whether the client's library has Simple MAPI's UTF-16 calls or only the ANSI ones.
    enum class Calls { kWide, kAnsiOnly };

    explicit MailClientStandIn(const Sandbox& sandbox);
    ~MailClientStandIn();
    MailClientStandIn(const MailClientStandIn&) = delete;

    void Install(int result, Calls calls = Calls::kWide);
    /// What it writes down for the mail.
    static QString Record(const sys::Mail& mail);

private:
    const Sandbox& sandbox_;
    QByteArray kept_; ///< what the system had before
};
