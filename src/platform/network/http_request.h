#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "platform/runtime/result.h"

class QObject;
class QUrl;

namespace sys {

/// Fetches the document at an http or https address while the program goes on. It gives up after a few silent
/// seconds, and when it is destroyed.
class HttpRequest {
public:
    /// `on_done` runs once, from the event loop, and must not destroy the request.
    HttpRequest(const QUrl& address, std::function<void(const Result<QByteArray>&)> on_done);
    ~HttpRequest();

private:
    std::unique_ptr<QObject> network_, listener_;
};

} // namespace sys
