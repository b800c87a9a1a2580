#include "ui/dialogs/web_browser.h"

#include <QStringDecoder>

WebBrowser::WebBrowser(QWidget* parent) : ControlOf(parent) {
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Navigate(address_.resolved(link)); });
}

void WebBrowser::Navigate(const QUrl& address) {
    address_ = address;
    request_.reset();
    busy_ = !address.isEmpty();
    if (!busy_)
        return setPlainText(Tr("Alamat halaman ini belum diisi.", "No address is set for this page."));
    request_.emplace(address, [this](const Result<QByteArray>& page) {
        busy_ = false;
        if (!page)
            return setPlainText(page.Error().text);
        QStringDecoder decoder(QStringConverter::encodingForHtml(*page).value_or(QStringConverter::Utf8));
        setHtml(decoder(*page));
    });
}
