#include <windows.h>

#include <QCryptographicHash>
#include <QHash>
#include <QLocalSocket>

#include "platform/network/single_instance.h"

namespace sys {
namespace {

/// The name with the user's session: a pipe's name is the whole machine's, while the copies of another
/// session (another user at the same computer) are not this desktop's.
QString SessionName(const QString& name) {
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    const QByteArray identity = name.toUtf8() + '\n' + QByteArray::number(quint64(session));
    return "vu-rozid-instance-" +
           QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
}

/// The names that this process holds, each by a named mutex, which goes with the last handle to it.
QHash<QString, HANDLE>& Held() {
    static QHash<QString, HANDLE> held;
    return held;
}

} // namespace

QString SingleInstance::ServerName(const QString& name) {
    return SessionName(name);
}

// In the session's own namespace: a copy in another session could not be brought to this desktop, and
// the data's own locks keep the copies of all sessions and computers apart.
bool SingleInstance::Hold(const QString& name) {
    if (Held().contains(name))
        return true;
    const HANDLE mutex =
        CreateMutexW(nullptr, false, (L"Local\\" + SessionName(name).toStdWString()).c_str());
    if (!mutex)
        return false; // another kind of object of that name, or a mutex that this user may not open
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    Held().insert(name, mutex);
    return true;
}

void SingleInstance::LetGo(const QString& name) {
    if (const auto held = Held().find(name); held != Held().end()) {
        CloseHandle(*held);
        Held().erase(held);
    }
}

// Windows lets a program take the front only when the one that has it allows it: this newly started
// copy, which the user has just brought there, allows the running one.
void SingleInstance::LetComeToFront(QLocalSocket& line) {
    ULONG server = 0;
    if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(line.socketDescriptor()), &server))
        AllowSetForegroundWindow(server);
}

} // namespace sys
