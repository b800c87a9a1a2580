#include <windows.h>
// After windows.h, which it needs.
#include <mapi.h>

#include <QDir>
#include <deque>

#include "platform/system/mail_handler.h"
#include "platform/system/native.h"
#include "platform/system/settings_store.h"

namespace sys {
namespace {

/// Where Windows names the default mail client, whose own library speaks Simple MAPI.
const QString kMailClients = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Clients\Mail)";

Failure NotTaken(const QString& handler) {
    return {Failure::Io, "The mail client did not take the mail", handler};
}

/// The library, with the three calls of it that a mail needs.
class MapiLibrary {
public:
    explicit MapiLibrary(const QString& path)
        : module_(LoadLibraryW(QDir::toNativeSeparators(path).toStdWString().c_str())) {}
    ~MapiLibrary() {
        if (module_)
            FreeLibrary(module_);
    }
    MapiLibrary(const MapiLibrary&) = delete;

    template <class Function>
    Function* Find(const char* name) const {
        return module_
                   ? reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)))
                   : nullptr;
    }

private:
    HMODULE module_;
};

} // namespace

Result<QString> FindMailHandler() {
    const Result<Setting> client = Settings().Read(kMailClients, "");
    const auto* name = client ? std::get_if<QString>(&*client) : nullptr;
    const Result<Setting> library = name && !name->isEmpty()
                                        ? Settings().Read(kMailClients + u'\\' + *name, "DLLPath")
                                        : Result<Setting>(Failure{Failure::Missing, "No mail client"});
    const auto* path = library ? std::get_if<QString>(&*library) : nullptr;
    if (!path || path->isEmpty())
        return Failure{Failure::Missing, "No mail client is set up on this computer."};
    return *path;
}

Status DeliverMail(const QString& handler, const Mail& mail) {
    const MapiLibrary library(handler);
    auto* logon = library.Find<MAPILOGON>("MAPILogon");
    auto* send = library.Find<MAPISENDMAIL>("MAPISendMail");
    auto* logoff = library.Find<MAPILOGOFF>("MAPILogoff");
    if (!logon || !send || !logoff)
        return Failure{Failure::Missing, "The mail client's library cannot be loaded", handler};

    LHANDLE session = 0;
    if (logon(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session) != SUCCESS_SUCCESS)
        return NotTaken(handler);
    // The texts stay alive in these until the call has returned.
    QByteArray subject = mail.subject.toLocal8Bit(), text = mail.text.toLocal8Bit();
    std::deque<QByteArray> paths, addresses; // which keep their places as they grow
    std::vector<MapiFileDesc> files;
    for (const QString& file : mail.attachments) {
        paths.push_back(QDir::toNativeSeparators(file).toLocal8Bit());
        files.push_back({.nPosition = ULONG(-1), .lpszPathName = paths.back().data()});
    }
    std::vector<MapiRecipDesc> recipients;
    for (const QString& recipient : mail.recipients) {
        addresses.push_back(recipient.toLocal8Bit());
        recipients.push_back({.ulRecipClass = MAPI_TO,
                              .lpszName = addresses.back().data(),
                              .lpszAddress = addresses.back().data()});
    }
    MapiMessage message{.lpszSubject = subject.data(),
                        .lpszNoteText = text.data(),
                        .nRecipCount = ULONG(recipients.size()),
                        .lpRecips = recipients.empty() ? nullptr : recipients.data(),
                        .nFileCount = ULONG(files.size()),
                        .lpFiles = files.empty() ? nullptr : files.data()};
    const ULONG sent = send(session, 0, &message, MAPI_DIALOG, 0);
    logoff(session, 0, 0, 0);
    switch (sent) {
        case SUCCESS_SUCCESS: return {};
        case MAPI_E_ATTACHMENT_NOT_FOUND: return Failure{Failure::Missing, "No such attachment", handler};
        case MAPI_E_UNKNOWN_RECIPIENT:
        case MAPI_E_AMBIGUOUS_RECIPIENT:
        case MAPI_E_INVALID_RECIPS: return Failure{Failure::Invalid, "The mail client knows no such address"};
        default: return NotTaken(handler);
    }
}

} // namespace sys
