#include <QFile>

#include "platform/gui/vector_picture.h"

// Windows has no SVG renderer here: the build renders each drawing to a PNG larger than it is ever shown,
// ":/art/coin.svg" to ":/art/coin.png" and the theme's "actions/22/edit-find" to
// ":/icons/actions/22/edit-find.png". A drawing with ink comes twice, its ink black and its ink white
// (".light.png"); any other ink is a mix of the two, as exact as drawing it in that colour.

namespace gui {
namespace {

QImage Read(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// Blending is linear in the colour drawn, so each premultiplied channel lies as far from the black
/// picture's towards the white one's as the ink's channel lies from 0 towards 255.
QImage Inked(QImage dark, const QImage& light, const QColor& ink) {
    const int shares[] = {ink.blue(), ink.green(), ink.red(), 255}; // the bytes of a pixel, lowest first
    for (int y = 0; y < dark.height(); ++y) {
        uchar* to = dark.scanLine(y);
        const uchar* from = light.constScanLine(y);
        for (int i = 0; i < dark.width() * 4; ++i) {
            const int share = shares[i % 4];
            to[i] = uchar((to[i] * (255 - share) + from[i] * share + 127) / 255);
        }
    }
    return dark;
}

} // namespace

QImage DrawVector(const QString& name, const QColor& tint, QSize extent) {
    const QString base = name.startsWith(':') ? name.chopped(4) : ":/icons/" + name;
    const QImage dark = Read(base + ".png");
    if (dark.isNull())
        return {};
    const QImage light = Read(base + ".light.png");
    const QImage inked =
        light.size() == dark.size() ? Inked(dark, light, tint.isValid() ? tint : QColor(kInk)) : dark;
    return inked.scaled(dark.size().scaled(extent, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

} // namespace gui
