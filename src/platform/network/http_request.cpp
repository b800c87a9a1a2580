#include "platform/network/http_request.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace sys {

HttpRequest::HttpRequest(const QUrl& address, std::function<void(const Result<QByteArray>&)> on_done)
    : listener_(std::make_unique<QObject>()) {
    constexpr int kPatienceMs = 10'000;
    if (address.scheme() != "http" && address.scheme() != "https") {
        const Failure refusal{Failure::Invalid, "Not a web address: " + address.toString()};
        QTimer::singleShot(0, listener_.get(), [on_done, refusal] { on_done(refusal); });
        return;
    }
    auto network = std::make_unique<QNetworkAccessManager>();
    network->setTransferTimeout(kPatienceMs);
    QNetworkReply* reply = network->get(QNetworkRequest(address));
    QObject::connect(reply, &QNetworkReply::finished, listener_.get(), [on_done, reply] {
        if (reply->error() == QNetworkReply::NoError)
            on_done(reply->readAll());
        else
            on_done(Failure{Failure::Io, reply->errorString()});
    });
    network_ = std::move(network);
}

HttpRequest::~HttpRequest() = default;

} // namespace sys
