#include <QCoreApplication>
#include <QDir>

#include "platform/system/settings_store.h"
#include "tests/platform/system/support/mail_client.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

const QString kClients = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Clients\Mail)";

} // namespace

// The mail goes to the default mail client's library, which the sandbox's settings name none of.
MailClientStandIn::MailClientStandIn(const Sandbox& sandbox) : sandbox_(sandbox) {}

MailClientStandIn::~MailClientStandIn() {
    qunsetenv("VU_MAIL_RECORD");
    qunsetenv("VU_MAIL_RESULT");
}

void MailClientStandIn::Install(int result, Calls calls) {
    sys::SettingsStore& settings = sys::Settings();
    const QString library =
        calls == Calls::kWide ? "mail_client_stand_in.dll" : "mail_client_ansi_stand_in.dll";
    std::ignore = settings.Write(kClients, "", QString("Stand-in"));
    // In a folder of its own, as a client's library is, which the system looks in only when told to.
    std::ignore = settings.Write(
        kClients + R"(\Stand-in)", "DLLPath",
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/mail_client/" + library));
    qputenv("VU_MAIL_RECORD", QDir::toNativeSeparators(sandbox_.Path("mail")).toUtf8());
    qputenv("VU_MAIL_RESULT", QByteArray::number(result));
}

QString MailClientStandIn::Record(const sys::Mail& mail) {
    QString record = mail.subject + "|" + mail.text + "|";
    for (const QString& file : mail.attachments)
        record += QDir::toNativeSeparators(file) + "|";
    for (const QString& recipient : mail.recipients)
        record += "SMTP:" + recipient + "|";
    return record;
}
