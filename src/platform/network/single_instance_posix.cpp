#include "platform/network/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace sys {
namespace {

constexpr int kPatienceMs = 1000;

/// In a folder that only the user can enter, and short, as the path of a socket must be.
QString SocketPath(const QString& name) {
    const QByteArray identity = name.toUtf8() + '\n' + qgetenv("DISPLAY") + '\n' + qgetenv("WAYLAND_DISPLAY");
    const QByteArray digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/instance-" + digest;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, std::function<void()> on_call)
    : server_(std::make_unique<QLocalServer>()) {
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this, on_call = std::move(on_call)] {
        delete server_->nextPendingConnection();
        on_call();
    });
    const QString path = SocketPath(name);
    QLocalServer::removeServer(path);
    if (!server_->listen(path))
        qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(server_->errorString()));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Call(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(name));
    return socket.waitForConnected(kPatienceMs);
}

} // namespace sys
