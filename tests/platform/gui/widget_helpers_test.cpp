#include "platform/gui/widget_helpers.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include "platform/gui/menu.h"

namespace {

TEST(WidgetHelpers, GreyingAMenuItemTellsHowItWas) {
    gui::Menu menu;
    VOAppendMenu(menu, 7, "Seven");
    EXPECT_FALSE(VOEnableMenuItem(menu, 7, true));
    EXPECT_TRUE(VOEnableMenuItem(menu, 7, false));
    EXPECT_TRUE(menu.Item(7)->isEnabled());
    EXPECT_FALSE(VOEnableMenuItem(menu, 8, true));
}

TEST(WidgetHelpers, PicturesLoadByTheirContent) {
    const QTemporaryDir folder;
    QPixmap picture(8, 4);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath("photo.dat"), "jpeg"));
    ASSERT_TRUE(picture.save(folder.filePath("bitmap.jpg"), "bmp"));
    EXPECT_EQ(VOJpeg2DIB(folder.filePath("photo.dat")).size(), QSize(8, 4));
    EXPECT_TRUE(VOJpeg2DIB(folder.filePath("bitmap.jpg")).isNull());
    EXPECT_EQ(VOLoadImage(folder.filePath("bitmap.jpg"), {4, 2}).size(), QSize(4, 2));
    EXPECT_TRUE(VOLoadImage(folder.filePath("missing.bmp")).isNull());
}

TEST(WidgetHelpers, OnlyAColumnThatExistsTakesAWidth) {
    QTreeWidget list;
    list.setColumnCount(2);
    EXPECT_TRUE(TCListView_SetColumnWidth(list, 0, 77));
    EXPECT_EQ(list.columnWidth(0), 77);
    EXPECT_FALSE(TCListView_SetColumnWidth(list, 2, 77));
}

} // namespace
