#pragma once

#include <QPainter>

// Drawing shared by the controls that paint themselves. `format` is Qt's alignment and text flags.
// The routines without a rectangle work on the whole of the painter's widget or image.

/// The height of what was drawn.
int VODrawText(QPainter& painter, const QString& text, const QRect& rectangle, int format);
/// One line with its top left corner at the point; false when the painter is not active.
bool VOTextOut(QPainter& painter, int x, int y, const QString& text);

/// The look of a title, which is always bold.
struct TitleStyle {
    int point_size = 12;
    bool shadow = false;
    QColor color = Qt::black, shadow_color = Qt::gray;
    bool italic = false;
};

void PEDrawText(QPainter& painter, const QString& text, int format, const TitleStyle& style,
                const QString& face);
inline constexpr auto& VOPEDrawText3 = PEDrawText;
/// In a narrow face.
void VOPEDrawText2(QPainter& painter, const QString& text, int format, const TitleStyle& style);

/// Never scales: a bitmap larger than the rectangle shows its top left part, even when centred.
void DrawBitmapEx(QPainter& painter, const QPixmap& bitmap, const QRect& rectangle, bool center,
                  QPainter::CompositionMode operation = QPainter::CompositionMode_SourceOver);
void DrawCenterBitmap(QPainter& painter, const QPixmap& bitmap);
void DrawLeftAlignBitmap(QPainter& painter, const QPixmap& bitmap);

/// Lays whole copies side by side from (0, 0) until they pass the rectangle's right and bottom edges.
void DrawStretchBitmapEx(QPainter& painter, const QPixmap& bitmap, const QRect& rectangle);
void DrawStretchBitmap(QPainter& painter, const QPixmap& bitmap);

enum class RasterOperation { Overwrite, Background, Invert, Xor };

/// A bitmap with a place on a window.
struct BitmapObject {
    QPixmap bitmap;
    QPoint origin; ///< of its lower left corner, counted upward from the window's
    QSize size;
    RasterOperation raster_operation = RasterOperation::Overwrite;

    /// Where it lies on what the painter paints.
    QRect BoundingBox(const QPainter& painter) const;
    /// Stretched to its size. RasterOperation::Background erases that place with the painter's background.
    void Draw(QPainter& painter) const;
};

/// For a window's paint event: one bitmap in its middle, and an object's bitmap, unscaled, at its place.
void PaintBitmap(QWidget& window, const QPixmap& bitmap, const BitmapObject* object = nullptr);
