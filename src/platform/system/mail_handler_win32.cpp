#include "platform/system/mail_handler_win32.h"

#include <QDir>
#include <deque>

#include "platform/system/files.h"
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

/// From a drive's root or a share, as "C:\..." or "\\server\share\...", not from a current folder.
bool IsFullPath(const QString& path) {
    return StartsWithDrive(path) || RootLength(path) > 3;
}

/// The library, with the three calls of it that a mail needs. A client's library leans on others of its own
/// folder, which the usual search leaves out: for a full path, LOAD_WITH_ALTERED_SEARCH_PATH has "the
/// system use the alternate file search strategy ... to find associated executable modules that the
/// specified module causes to be loaded", which starts in that module's folder; "if this value is used and
/// lpFileName specifies a relative path, the behavior is undefined", so such a path is loaded as before.
class MapiLibrary {
public:
    explicit MapiLibrary(const QString& path)
        : module_(LoadLibraryExW(QDir::toNativeSeparators(path).toStdWString().c_str(), nullptr,
                                 IsFullPath(path) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0)) {}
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

/// Hands the mail to the client in one of Simple MAPI's two forms, its texts as `text` and its paths as
/// `name` make them: UTF-16, or the ANSI code page of a client that knows no other.
template <class Message>
Result<ULONG> Send(auto* send, LHANDLE session, const Mail& mail, auto text, auto name) {
    using File = std::remove_pointer_t<decltype(Message::lpFiles)>;
    using Recipient = std::remove_pointer_t<decltype(Message::lpRecips)>;
    using Text = decltype(text(QString()));
    std::deque<Text> texts; // which keep their places as they grow, alive until the call has returned
    const auto kept = [&](Text value) { return texts.emplace_back(std::move(value)).data(); };
    std::vector<File> files;
    for (const QString& file : mail.attachments) {
        std::optional<Text> path = name(file);
        if (!path)
            return Failure{Failure::Invalid, "The mail client's library cannot be given this name", file};
        files.push_back({.nPosition = ULONG(-1), .lpszPathName = kept(*std::move(path))});
    }
    // "The format of the address is address type:email address", such as "SMTP:M@X.COM"; a client given
    // a bare address may take it for a name to look up in its address book. The name is what it shows.
    std::vector<Recipient> recipients;
    for (const QString& recipient : mail.recipients) {
        recipients.push_back({.ulRecipClass = MAPI_TO,
                              .lpszName = kept(text(recipient)),
                              .lpszAddress = kept(text("SMTP:" + recipient))});
    }
    Message message{.lpszSubject = kept(text(mail.subject)),
                    .lpszNoteText = kept(text(mail.text)),
                    .nRecipCount = ULONG(recipients.size()),
                    .lpRecips = recipients.empty() ? nullptr : recipients.data(),
                    .nFileCount = ULONG(files.size()),
                    .lpFiles = files.empty() ? nullptr : files.data()};
    return send(session, 0, &message, MAPI_DIALOG, 0);
}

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
    auto* send_wide = library.Find<MAPISENDMAILW>("MAPISendMailW");
    auto* send_ansi = library.Find<MAPISENDMAIL>("MAPISendMail");
    auto* logoff = library.Find<MAPILOGOFF>("MAPILogoff");
    if (!logon || !(send_wide || send_ansi) || !logoff)
        return Failure{Failure::Missing, "The mail client's library cannot be loaded", handler};

    LHANDLE session = 0;
    if (logon(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session) != SUCCESS_SUCCESS)
        return NotTaken(handler);
    const Result<ULONG> sent =
        send_wide ? Send<MapiMessageW>(
                        send_wide, session, mail, [](const QString& text) { return text.toStdWString(); },
                        [](const QString& path) {
                            return std::optional(QDir::toNativeSeparators(path).toStdWString());
                        })
                  : Send<MapiMessage>(
                        send_ansi, session, mail, [](const QString& text) { return text.toLocal8Bit(); },
                        NarrowPath);
    logoff(session, 0, 0, 0);
    VU_TRY(sent);
    switch (*sent) {
        case SUCCESS_SUCCESS: return {};
        case MAPI_E_ATTACHMENT_NOT_FOUND: return Failure{Failure::Missing, "No such attachment", handler};
        case MAPI_E_UNKNOWN_RECIPIENT:
        case MAPI_E_AMBIGUOUS_RECIPIENT:
        case MAPI_E_INVALID_RECIPS: return Failure{Failure::Invalid, "The mail client knows no such address"};
        default: return NotTaken(handler);
    }
}

} // namespace sys
