#include "platform/gui/artwork.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <span>

#include "platform/gui/vector_picture.h"

namespace gui {
namespace {

// The theme draws its lines on a grid of 16 or of 22, and leaves a blank margin of 2 or 3.
constexpr int kSmallGrid = 16, kLargeGrid = 22, kSmallMargins = 4;

struct Placed {
    QString name;
    QSize extent;
};

Placed Place(const QString& source, QSize size) {
    if (source.startsWith(':') || source.contains('/'))
        return {source, size};
    // Lines are sharp only at their grid's size, so the margin hangs over the edge where it can.
    const int side = std::min(size.width(), size.height());
    const bool small = side < kSmallGrid;
    const int extent = small ? std::min(side + kSmallMargins, kSmallGrid) : std::max(side, kLargeGrid);
    return {QString("actions/%1/%2").arg(small ? kSmallGrid : kLargeGrid).arg(source), {extent, extent}};
}

QPixmap Draw(const Artwork& artwork, QSize size) {
    const auto [name, extent] = Place(artwork.source, size);
    const QImage drawn = size.isEmpty() ? QImage() : DrawVector(name, artwork.tint, extent);
    if (drawn.isNull())
        return {};
    const QSize spare = size - drawn.size();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPoint(spare.width() / 2, spare.height() / 2), drawn);
    return picture;
}

class Engine : public QIconEngine {
public:
    Engine(Artwork artwork, bool greyed) : artwork_(std::move(artwork)), greyed_(greyed) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QPixmap picture = artwork_.Render(size);
        return greyed_ || mode == QIcon::Disabled ? Greyed(picture) : picture;
    }
    void paint(QPainter* painter, const QRect& rectangle, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rectangle,
                            pixmap(rectangle.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QIconEngine* clone() const override { return new Engine(artwork_, greyed_); }

private:
    Artwork artwork_;
    bool greyed_;
};

} // namespace

QPixmap Artwork::Render(QSize size) const {
    const QString key =
        QString("%1 %2 %3x%4").arg(source).arg(tint.rgba()).arg(size.width()).arg(size.height());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = Draw(*this, size);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QIcon Artwork::Icon(bool greyed) const {
    return QIcon(new Engine(*this, greyed));
}

QPixmap Greyed(const QPixmap& picture) {
    constexpr int kDarkest = 110, kOpacityPercent = 75;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
            const int grey = kDarkest + qGray(pixel) * (255 - kDarkest) / 255;
            pixel = qRgba(grey, grey, grey, qAlpha(pixel) * kOpacityPercent / 100);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace gui
