#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QStandardPaths>

#include "platform/network/single_instance.h"

namespace sys {
namespace {

/// The names that this process holds, each by a lock on a file, which the system lets go with the process.
QHash<QString, int>& Held() {
    static QHash<QString, int> held;
    return held;
}

} // namespace

/// In a folder that only the user can enter, and short, as the path of a socket must be; one for each
/// display.
QString SingleInstance::ServerName(const QString& name) {
    const QByteArray identity = name.toUtf8() + '\n' + qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY");
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/instance-" + digest;
}

bool SingleInstance::Hold(const QString& name) {
    if (Held().contains(name))
        return true;
    const int file =
        ::open(QFile::encodeName(ServerName(name) + ".lock"), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return true; // nothing to tell by, so this copy runs as if alone
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return false;
    }
    Held().insert(name, file);
    return true;
}

void SingleInstance::LetGo(const QString& name) {
    if (const auto held = Held().find(name); held != Held().end()) {
        ::close(*held);
        Held().erase(held);
    }
}

void SingleInstance::LetComeToFront(QLocalSocket&) {}

} // namespace sys
