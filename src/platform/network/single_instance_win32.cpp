#include <windows.h>

#include <QCryptographicHash>
#include <QHash>
#include <QLocalSocket>

#include "platform/network/single_instance.h"

namespace sys {
namespace {

/// The name with the number of the user's logon: a pipe's name is the whole machine's, while another user
/// logged on to the same computer has copies of their own.
QString DesktopName(const QString& name) {
    DWORD logon = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &logon);
    const QByteArray identity = name.toUtf8() + '\n' + QByteArray::number(quint64(logon));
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
    return DesktopName(name);
}

// In the namespace of this logon (Local\): a copy of another logon could not be brought to this desktop,
// and the data's own locks keep the copies of all logons and computers apart.
bool SingleInstance::Hold(const QString& name) {
    if (Held().contains(name))
        return true;
    const HANDLE mutex =
        CreateMutexW(nullptr, false, (L"Local\\" + DesktopName(name).toStdWString()).c_str());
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
