#pragma once

#include <QTextBrowser>

#include "platform/network/http_request.h"
#include "ui/framework/control.h"

/// Shows the text of a web page, and follows its links. A page can reach no file of this computer.
class WebBrowser : public ControlOf<QTextBrowser> {
public:
    explicit WebBrowser(QWidget* parent);

    /// Returns at once. What goes wrong, an empty address too, is told in the place of the page.
    void Navigate(const QUrl& address);
    bool Busy() const { return busy_; }

    bool TrapEnterKey() const override { return false; }
    void Destroy() override { request_.reset(); }

protected:
    QVariant loadResource(int, const QUrl&) override { return QByteArray(""); }

private:
    std::optional<sys::HttpRequest> request_;
    QUrl address_;
    bool busy_ = false;
};
