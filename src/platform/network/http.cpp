#include "platform/network/http.h"

#include <QEventLoop>
#include <QUrl>

#include "platform/network/http_request.h"

namespace sys {

QByteArray HttpGet(const QString& address) {
    QByteArray document;
    QEventLoop loop;
    const HttpRequest request(address, [&](const Result<QByteArray>& answer) {
        document = answer.ValueOr({});
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return document;
}

} // namespace sys
