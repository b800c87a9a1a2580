#include "platform/network/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace sys {

QByteArray HttpGet(const QString& address) {
    constexpr int kPatienceMs = 10'000;
    const QUrl url(address);
    if (url.scheme() != "http" && url.scheme() != "https")
        return {};

    QNetworkAccessManager network;
    network.setTransferTimeout(kPatienceMs);
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

} // namespace sys
