#include "platform/network/single_instance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace sys {
namespace {

/// How long a later copy waits for the running one to listen and to take the call.
constexpr int kPatienceMs = 1000;

} // namespace

SingleInstance::SingleInstance(const QString& name, std::function<void()> on_call)
    : server_(std::make_unique<QLocalServer>()) {
    if (!Hold(name))
        return;
    name_ = name;
    // A caller hangs up once it has let this copy take the front.
    QObject::connect(server_.get(), &QLocalServer::newConnection, [this, on_call = std::move(on_call)] {
        QLocalSocket* const line = server_->nextPendingConnection();
        QObject::connect(line, &QLocalSocket::disconnected, line, [line, on_call] {
            line->deleteLater();
            on_call();
        });
    });
    const QString path = ServerName(name);
    // One of a copy that crashed may be in the way, which no running copy can be, since this one holds the
    // name.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path))
        qWarning("%s: %s", qUtf8Printable(path), qUtf8Printable(server_->errorString()));
}

SingleInstance::~SingleInstance() {
    server_.reset();
    if (!name_.isEmpty())
        LetGo(name_);
}

bool SingleInstance::Call(const QString& name) {
    if (Hold(name))
        return false;
    QLocalSocket line;
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired(); QThread::msleep(10)) {
        line.connectToServer(ServerName(name));
        if (line.waitForConnected(int(deadline.remainingTime()))) {
            LetComeToFront(line);
            line.disconnectFromServer();
            break;
        }
    }
    return true;
}

} // namespace sys
