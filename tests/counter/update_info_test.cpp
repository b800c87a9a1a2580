#include "counter/update_info.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "foundation/registry_helpers.h"
#include "tests/data/support/office.h"

namespace {

TEST(UpdateInfoTest, ReadsThePageThatTheSettingsName) {
    const Sandbox sandbox;
    const ScriptedUser user;
    EXPECT_FALSE(GetUpdateInfo().lSuccess);

    QByteArray reply;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* client = server.nextPendingConnection();
        QObject::connect(client, &QTcpSocket::readyRead, [&reply, client] {
            client->write(reply);
            client->disconnectFromHost();
        });
    });
    VQRegWriteString("About", "UpdateAddress", QString("http://127.0.0.1:%1/").arg(server.serverPort()));

    reply = "HTTP/1.0 200 OK\r\n\r\nVER=37 beta\r\nDATE=20260105";
    const VQUpdateInfo info = GetUpdateInfo();
    EXPECT_TRUE(info.lSuccess);
    EXPECT_EQ(info.cVersi, "37 beta");
    EXPECT_EQ(info.dDate, Date(2026, 1, 5));

    reply = "HTTP/1.0 404 Not Found\r\n\r\nVER=1\n";
    EXPECT_FALSE(GetUpdateInfo().lSuccess);
}

} // namespace
