#include "ui/framework/images.h"

#include <gtest/gtest.h>
#include <QPainter>

#include "tests/platform/runtime/support/printers.h"

namespace {

int CountPixels(const QPixmap& picture, const std::function<bool(QColor)>& test) {
    const QImage image = picture.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 64 && test(image.pixelColor(x, y));
    }
    return count;
}

TEST(Images, EveryNameShowsSomethingAndGreyedFacesHaveNoColour) {
    for (const QString& name : ImageNames()) {
        SCOPED_TRACE(name.toStdString());
        const QPixmap picture = NamedBitmap(name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(CountPixels(picture, [](QColor) { return true; }) < 8, name == "Icon_Blank");
        if (name.endsWith("Disable")) {
            EXPECT_EQ(CountPixels(picture, [](QColor pixel) { return pixel.saturation() > 0; }), 0);
        }
    }
}

TEST(Images, AreFoundInAnyCaseAndComeInTheirOwnSize) {
    EXPECT_EQ(NamedBitmap("BMPPREVIEW").size(), QSize(18, 17));
    EXPECT_EQ(NamedBitmap("bmppreviewdisable").size(), QSize(16, 17));
    EXPECT_EQ(NamedIcon("ICON_CRPE").pixmap(48).size(), QSize(48, 48));
    EXPECT_TRUE(NamedBitmap("Diskette").isNull());
    EXPECT_TRUE(NamedIcon("").isNull());
}

TEST(Images, FillThePlaceTheyArePaintedIn) {
    // Smaller than its own drawing, as large, and far larger, as on a tall button.
    for (const int side : {14, 28, 56, 90}) {
        SCOPED_TRACE(side);
        QPixmap place(side, side);
        place.fill(Qt::transparent);
        QPainter painter(&place);
        NamedIcon("Symbol_Previous").paint(&painter, place.rect(), Qt::AlignCenter);
        painter.end();
        const QImage image = place.toImage();
        QRect ink;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x)
                ink |= image.pixelColor(x, y).alpha() > 64 ? QRect(x, y, 1, 1) : QRect();
        }
        EXPECT_GT(ink.width(), side / 2);
        EXPECT_NEAR(ink.center().x(), side / 2, side / 8 + 1);
        EXPECT_NEAR(ink.center().y(), side / 2, side / 8 + 1);
    }
}

TEST(Images, ListsCountFromOne) {
    const auto shown = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    EXPECT_EQ(shown(GlobalImageList().Image(kImageBook)), shown(NamedIcon("Icon_Book")));
    EXPECT_EQ(shown(GlobalImageList().Image(kImageSkip)), shown(NamedIcon("Icon_Skip")));
    EXPECT_EQ(shown(LVHeaderImageList().Image(2)), shown(NamedIcon("Icon_Down")));
    EXPECT_TRUE(GlobalImageList().Image(0).isNull());
}

TEST(Images, OnlyASymbolFontTurnsACaptionIntoAPicture) {
    for (const QChar symbol : {QChar(0xDF), QChar(0xE0), QChar('4')})
        EXPECT_FALSE(SymbolIcon("Wingdings", symbol).isNull());
    EXPECT_TRUE(SymbolIcon("Arial", "4").isNull());
}

} // namespace
