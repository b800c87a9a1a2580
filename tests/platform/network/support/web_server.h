#pragma once

#include <QStringList>
#include <memory>

class QTcpServer;

/// Answers every request on the loopback interface with `reply`, while events are handled.
class WebServer {
public:
    WebServer();
    ~WebServer();

    QString Address(const QString& page = {}) const;

    QByteArray reply = "HTTP/1.0 200 OK\r\n\r\n<h1>Welcome</h1>";
    /// The path and query of each, decoded.
    QStringList requests;

private:
    std::unique_ptr<QTcpServer> server_;
};
