#include "platform/gui/vector_picture.h"

// Windows has no SVG renderer here: the build draws each picture as PNG, in its own size and in twice
// that, ":/art/coin.svg" as ":/art/coin.png" and ":/art/coin@2x.png", the theme's "actions/22/edit-find"
// as ":/icons/actions/22/edit-find.png" and so on. A drawing with ink comes twice more, as ".light": the
// base has the ink black and the light one white, and any other ink is a mix of the two, as exact as
// drawing it in that colour.

namespace gui {
namespace {

QImage Read(const QString& path) {
    QImage picture = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Qt reads a file named @2x as a picture for a screen of twice the density, which paints at half its
    // size: here it is only the finer source.
    picture.setDevicePixelRatio(1);
    return picture;
}

/// Blending is linear in the colour drawn, so each premultiplied channel lies as far from the black
/// picture's towards the white one's as the ink's channel lies from 0 towards 255.
QImage Inked(QImage dark, const QImage& light, const QColor& ink) {
    if (light.size() != dark.size())
        return dark;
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
    const QImage own_size = Read(base + ".png");
    if (own_size.isNull())
        return {};
    const QSize drawn = own_size.size().scaled(extent, Qt::KeepAspectRatio);
    const QString scale = drawn == own_size.size() ? "" : "@2x";
    const QImage picture = Inked(Read(base + scale + ".png"), Read(base + ".light" + scale + ".png"),
                                 tint.isValid() ? tint : QColor(kInk));
    return picture.size() == drawn ? picture
                                   : picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace gui
