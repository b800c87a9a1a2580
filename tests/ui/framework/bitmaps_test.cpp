#include "ui/framework/bitmaps.h"

#include <gtest/gtest.h>

#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

TEST(FixedBitmap, AMissingFileRemovesThePictureAndKeepsTheName) {
    const Sandbox sandbox;
    const ScriptedUser user;
    QPixmap red(10, 10);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(sandbox.Path("logo.bmp")));
    FixedBitmap control(nullptr);
    control.resize(40, 40);
    control.Background(Qt::blue);
    const auto at = [&](int x) { return control.grab().toImage().pixelColor(x, 20); };

    const QString path = control.FileName("LOGO.BMP");
    EXPECT_EQ(at(20), Qt::red);
    EXPECT_EQ(at(5), Qt::blue);

    control.FileName("gone.bmp");
    EXPECT_EQ(at(20), Qt::blue);
    EXPECT_TRUE(control.FileName() == path);
}

TEST(Ribbon, IsCutIntoCellsOfSixteen) {
    QPixmap strip(64, 15);
    strip.fill(Qt::white);
    QPainter(&strip).fillRect(32, 0, 16, 15, Qt::red);
    EXPECT_EQ(BitmapFromRibbon(strip, 2).toImage(), strip.toImage().copy(32, 0, 16, 15));
    EXPECT_TRUE(BitmapFromRibbon(strip, 4).isNull());
}

} // namespace
