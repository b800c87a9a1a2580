#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include "platform/gui/vector_picture.h"

namespace gui {

QImage DrawVector(const QString& name, const QColor& tint, QSize extent) {
    // Going straight to the theme's file spares the start the reading of the theme's index.
    QFile file(name.startsWith(':') ? name
                                    : QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                             "icons/breeze/" + name + ".svg"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    if (tint.isValid())
        svg.replace(kInk, tint.name().toLatin1());

    QSvgRenderer renderer(svg);
    QImage picture(renderer.defaultSize().scaled(extent, Qt::KeepAspectRatio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace gui
