#include "foundation/mail.h"

#include <QSet>

#include "foundation/boxes.h"

namespace {

constexpr int kMostRecipients = 100, kMostAttachments = 100;

constexpr std::pair<int, const char*> kErrorTexts[] = {
    {1, "User Aborted / User Batal !"},
    {2, "Failure / Gagal !"},
    {3, "Logon Failure / Logon Gagal !"},
    {4, "Disk Full / Disk Penuh !"},
    {5, "Insufficient Memory / Memory Tidak Cukup !"},
    {6, "Access Denied !"},
    {8, "Too Many Sessions / Terlalu Banyak Sesi Yang Dibuka !"},
    {9, "Too Many Files Attachment / Terlalu Banyak File Attachment !"},
    {10, "Too Many Recipients / Terlalu Banyak Penerima Email !"},
    {11, "Attachment Not Found / File Attachment Tidak Ditemukan !"},
    {12, "Attachment Open Failure / Gagal Membuka File Attachment !"},
    {13, "Attachment Write Failure / Gagal Menulis File Attachment !"},
    {14, "Unknown Recipient / Penerima Email Tidak Dikenal !"},
    {15, "Bad Reciptype !"},
    {16, "No Messages !"},
    {17, "Invalid Message !"},
    {18, "Text Too Large / Kalimat Terlalu Panjang !"},
    {19, "Invalid Session / Sesi Yang Salah !"},
    {20, "Type Not Supported / Tipe Tidak Dikenal !"},
    {21, "Ambiguous Recipient / Penerima Email Tidak Dikenal !"},
    {22, "Message In Use !"},
    {23, "Network Failure / Network Gagal !"},
    {24, "Invalid Edit Fields !"},
    {25, "Invalid Recipient !"},
    {26, "Not Supported !"},
};

QString handler;
QSet<int> logons;
int last_logon = 0;

} // namespace

bool VOSendMail(QObject* owner, const QString& subject, const QString& text, const QStringList& attachments,
                const QStringList& recipients) {
    if (recipients.size() > kMostRecipients) {
        BoxError(owner, "Too many recipients!!!");
        return false;
    }
    if (attachments.size() > kMostAttachments) {
        BoxError(owner, "Too many File Attachment!!!");
        return false;
    }
    int handle = 0;
    if (MAPILogon(handle) != kMailSuccess)
        return false;
    const MailResult result = MAPISendMail(handle, {subject, text, attachments, recipients});
    if (result != kMailSuccess)
        BoxError(owner,
                 "[MAPISendMail] Email is not sent !\r\n" + MAPIErrorText(result) +
                     "\r\n\r\nNB: This is 32bit app, if you run on 64bit OS, then MAPI will failed also !");
    MAPILogoff(handle);
    return result == kMailSuccess;
}

bool MAPIInit() {
    if (!handler.isEmpty())
        return true;
    const Result<QString> found = sys::FindMailHandler();
    if (found)
        handler = *found;
    else
        BoxError(nullptr, "Error loading MAPI32.DLL\r\n" + found.Error().text);
    return bool(found);
}

void MAPIExit() {
    handler.clear();
    logons.clear();
}

MailResult MAPILogon(int& handle) {
    if (!MAPIInit())
        return kMailFailure;
    handle = ++last_logon;
    logons.insert(handle);
    return kMailSuccess;
}

MailResult MAPISendMail(int handle, const sys::Mail& mail) {
    if (!logons.contains(handle))
        return kMailNotLoggedOn;
    const Status taken = sys::HandOverMail(handler, mail);
    if (taken)
        return kMailSuccess;
    switch (taken.Error().kind) {
        case Failure::Missing: return kMailAttachmentNotFound;
        case Failure::Invalid: return kMailInvalidRecipient;
        default: return kMailFailure;
    }
}

MailResult MAPILogoff(int handle) {
    return logons.remove(handle) ? kMailSuccess : kMailNotLoggedOn;
}

QString MAPIErrorText(int code) {
    for (const auto& [known, text] : kErrorTexts) {
        if (known == code)
            return text;
    }
    return "###";
}
