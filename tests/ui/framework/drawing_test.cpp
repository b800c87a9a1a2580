#include "ui/framework/drawing.h"

#include <gtest/gtest.h>

#include "ui/framework/colors.h"

namespace {

QPixmap Filled(int width, int height, const QColor& color) {
    QPixmap picture(width, height);
    picture.fill(color);
    return picture;
}

/// The smallest rectangle around what `draw` leaves of the colour on a white 200 x 100 page.
QRect Extent(const QColor& color, const std::function<void(QPainter&)>& draw) {
    QImage page = Filled(200, 100, Qt::white).toImage();
    QPainter painter(&page);
    draw(painter);
    painter.end();
    QRect extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            extent |= page.pixelColor(x, y) == color ? QRect(x, y, 1, 1) : QRect();
    }
    return extent;
}

TEST(Colors, OneNumberIsACodeAndThreeAreATriple) {
    EXPECT_EQ(Color(21), QColor(0, 128, 255));
    EXPECT_EQ(Color(21, 0, 0), QColor(21, 0, 0));
    EXPECT_EQ(Color(3), QColor(Qt::cyan));
    EXPECT_EQ(Color(0x102030), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(Brush(kColorButtonFace), QBrush(QApplication::palette().color(QPalette::Button)));
}

TEST(Drawing, ABitmapIsCentredAndCutButNeverScaled) {
    const auto drawn = [](QSize size, bool center) {
        return Extent(Qt::red, [&](QPainter& painter) {
            DrawBitmapEx(painter, Filled(size.width(), size.height(), Qt::red), {10, 10, 50, 30}, center);
        });
    };
    EXPECT_EQ(drawn({20, 10}, true), QRect(25, 20, 20, 10));
    EXPECT_EQ(drawn({20, 10}, false), QRect(10, 10, 20, 10));
    EXPECT_EQ(drawn({90, 10}, true), QRect(10, 20, 50, 10));
}

TEST(Drawing, TilesStartAtTheCornerAndAreWhole) {
    const auto tile = [](QPainter& painter) {
        DrawStretchBitmapEx(painter, Filled(32, 32, Qt::red), {5, 5, 95, 35});
    };
    EXPECT_EQ(Extent(Qt::red, tile), QRect(0, 0, 4 * 32, 2 * 32));
}

TEST(Drawing, ATitlesShadowLiesAFewPixelsOffByItsSize) {
    const auto shadow = [](int point_size, bool moved) {
        const TitleStyle style{point_size, moved, moved ? Qt::transparent : Qt::red, Qt::red};
        return Extent(Qt::red,
                      [&](QPainter& painter) { VOPEDrawText2(painter, "H", Qt::AlignCenter, style); });
    };
    EXPECT_EQ(shadow(24, true), shadow(24, false).translated(3, 3));
}

TEST(Drawing, ABitmapObjectCountsUpwardAndItsXorUndoesItself) {
    BitmapObject object{Filled(2, 2, Qt::red), {10, 5}, {40, 20}};
    const auto once = [&](QPainter& painter) { object.Draw(painter); };
    EXPECT_EQ(Extent(Qt::red, once), QRect(10, 75, 40, 20));

    object.raster_operation = RasterOperation::Xor;
    EXPECT_EQ(Extent(Qt::cyan, once), QRect(10, 75, 40, 20));
    const auto twice = [&](QPainter& painter) {
        once(painter);
        once(painter);
    };
    EXPECT_TRUE(Extent(Qt::cyan, twice).isEmpty());
}

} // namespace
