#include "ui/framework/drawn_menus.h"

#include "platform/gui/tool_bar.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

enum { kFile = 1, kSave, kRename, kPrint, kRecent, kFirst };

struct DrawnMenu : testing::Test {
    WindowDriver driver;
    QWidget window;
    WinMenu menu{{{kFile,
                   "&File",
                   {{kSave, "&Save\tCTRL+SHIFT+S"},
                    gui::kSeparator,
                    {kRename, "Re&name\tF2"},
                    {kPrint, "&Print"},
                    {kRecent, "&Recent", {{kFirst, "First\tF3"}}}}}}};
};

TEST_F(DrawnMenu, DrawsItsItemsWithTheHintsOfAPopUpInOneColumn) {
    EXPECT_FALSE(menu.ODMeasureItem(menu, *menu.Item(kSave)));
    menu.OwnerWindow(&window);
    menu.SetOwnerDraw();
    menu.CheckItem(kRename);
    menu.DisableItem(kPrint);
    gui::Menu& popup = *menu.GetSubMenuHandle(kFile);
    popup.ShowAsPopup({});
    popup.setActiveAction(menu.Item(kRename));
    const QImage picture = popup.grab().toImage();

    const QRect row = popup.actionGeometry(menu.Item(kRename));
    EXPECT_EQ(row.height(), 22);
    EXPECT_EQ(picture.pixelColor(row.right() - 3, row.center().y()), popup.palette().highlight().color());
    EXPECT_LT(popup.actionGeometry(popup.actions()[1]).height(), 22);
    EXPECT_EQ(menu.WidthShortCut(kRename), menu.fontMetrics().horizontalAdvance("Ctrl + Shift + S"));
    EXPECT_FALSE(menu.GetItemBitmap(kRename).isNull());
    EXPECT_TRUE(menu.GetItemBitmap(kSave).isNull());

    menu.GetSubMenuHandle(kRecent)->grab();
    EXPECT_EQ(menu.WidthShortCut(kFirst), menu.fontMetrics().horizontalAdvance("F3"));
}

TEST_F(DrawnMenu, LendsItsCaptionsAndCommandsToAToolBar) {
    gui::ToolBar bar;
    QAction* button = bar.AppendItem({}, kPrint);
    menu.ToolBar(bar);
    EXPECT_EQ(button->toolTip(), "Print");
    EXPECT_FALSE(button->icon().isNull());
    int command = 0;
    QObject::connect(&menu, &gui::Menu::Command, [&](int id) { command = id; });
    button->trigger();
    EXPECT_EQ(command, kPrint);
}

} // namespace
