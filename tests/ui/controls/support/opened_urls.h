#pragma once

#include <QDesktopServices>
#include <QTextBrowser>

/// While it lives, takes the place of the desktop's programs for one scheme, and lists what they are given.
class OpenedUrls {
public:
    explicit OpenedUrls(const QString& scheme) : scheme_(scheme) {
        // The handler must be a named method that takes a URL; this signal is one.
        QDesktopServices::setUrlHandler(scheme_, &relay_, "anchorClicked");
        QObject::connect(&relay_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
            places << (url.isLocalFile() ? url.toLocalFile() : url.host());
        });
    }
    ~OpenedUrls() { QDesktopServices::unsetUrlHandler(scheme_); }

    /// The path of a file, or else the host.
    QStringList places;

private:
    QString scheme_;
    QTextBrowser relay_;
};
