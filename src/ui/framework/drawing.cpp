#include "ui/framework/drawing.h"

#include <QWidget>

namespace {

constexpr int kShadowPercentOfSize = 15;

QRect ClientArea(const QPainter& painter) {
    return painter.window();
}

QPainter::CompositionMode Mode(RasterOperation operation) {
    switch (operation) {
        case RasterOperation::Invert: return QPainter::RasterOp_NotSourceXorDestination;
        case RasterOperation::Xor: return QPainter::RasterOp_SourceXorDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

int VODrawText(QPainter& painter, const QString& text, const QRect& rectangle, int format) {
    QRect drawn;
    painter.drawText(rectangle, format, text, &drawn);
    return drawn.height();
}

bool VOTextOut(QPainter& painter, int x, int y, const QString& text) {
    if (!painter.isActive())
        return false;
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    return true;
}

void PEDrawText(QPainter& painter, const QString& text, int format, const TitleStyle& style,
                const QString& face) {
    painter.save();
    painter.setFont(QFont(face, style.point_size, QFont::Bold, style.italic));
    painter.setBackgroundMode(Qt::TransparentMode);
    if (style.shadow) {
        const int offset = style.point_size * kShadowPercentOfSize / 100;
        painter.setPen(style.shadow_color);
        painter.drawText(ClientArea(painter).translated(offset, offset), format, text);
    }
    painter.setPen(style.color);
    painter.drawText(ClientArea(painter), format, text);
    painter.restore();
}

void VOPEDrawText2(QPainter& painter, const QString& text, int format, const TitleStyle& style) {
    VOPEDrawText3(painter, text, format, style, "Arial Narrow");
}

void DrawBitmapEx(QPainter& painter, const QPixmap& bitmap, const QRect& rectangle, bool center,
                  QPainter::CompositionMode operation) {
    const QSize shown = bitmap.size().boundedTo(rectangle.size());
    if (shown.isEmpty())
        return;
    const QSize spare = center ? rectangle.size() - shown : QSize(0, 0);
    const QPainter::CompositionMode previous = painter.compositionMode();
    painter.setCompositionMode(operation);
    painter.drawPixmap(rectangle.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), bitmap,
                       QRect({}, shown));
    painter.setCompositionMode(previous);
}

void DrawCenterBitmap(QPainter& painter, const QPixmap& bitmap) {
    DrawBitmapEx(painter, bitmap, ClientArea(painter), true);
}

void DrawLeftAlignBitmap(QPainter& painter, const QPixmap& bitmap) {
    DrawBitmapEx(painter, bitmap, ClientArea(painter), false);
}

void DrawStretchBitmapEx(QPainter& painter, const QPixmap& bitmap, const QRect& rectangle) {
    if (bitmap.isNull())
        return;
    const int columns = (rectangle.x() + rectangle.width()) / bitmap.width() + 1;
    const int rows = (rectangle.y() + rectangle.height()) / bitmap.height() + 1;
    painter.drawTiledPixmap(0, 0, columns * bitmap.width(), rows * bitmap.height(), bitmap);
}

void DrawStretchBitmap(QPainter& painter, const QPixmap& bitmap) {
    DrawStretchBitmapEx(painter, bitmap, ClientArea(painter));
}

QRect BitmapObject::BoundingBox(const QPainter& painter) const {
    return {QPoint(origin.x(), ClientArea(painter).height() - origin.y() - size.height()), size};
}

void BitmapObject::Draw(QPainter& painter) const {
    if (bitmap.isNull())
        return;
    if (raster_operation == RasterOperation::Background)
        return painter.eraseRect(BoundingBox(painter));
    DrawBitmapEx(painter, bitmap.scaled(size), BoundingBox(painter), false, Mode(raster_operation));
}

void PaintBitmap(QWidget& window, const QPixmap& bitmap, const BitmapObject* object) {
    QPainter painter(&window);
    DrawCenterBitmap(painter, bitmap);
    if (object)
        DrawBitmapEx(painter, object->bitmap, object->BoundingBox(painter), false);
}
