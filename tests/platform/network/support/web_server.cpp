#include "tests/platform/network/support/web_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

WebServer::WebServer() : server_(std::make_unique<QTcpServer>()) {
    EXPECT_TRUE(server_->listen(QHostAddress::LocalHost));
    QObject::connect(server_.get(), &QTcpServer::newConnection, [this] {
        QTcpSocket* client = server_->nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, [this, client] {
            requests << QUrl::fromPercentEncoding(client->readAll().split(' ').value(1));
            client->write(reply);
            client->disconnectFromHost();
        });
    });
}

WebServer::~WebServer() = default;

QString WebServer::Address(const QString& page) const {
    return QString("http://127.0.0.1:%1/").arg(server_->serverPort()) + page;
}
