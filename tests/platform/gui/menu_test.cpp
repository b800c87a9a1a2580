#include "platform/gui/menu.h"

#include <gmock/gmock.h>

#include <QTest>

#include "platform/gui/accelerator.h"
#include "platform/gui/tool_bar.h"

namespace gui {
namespace {

using testing::ElementsAre;

/// A letter for each command and "-" for each separator.
std::string Outline(const Menu& menu) {
    std::string outline;
    for (int position = 0; menu.CheckSeparator(position).exists; ++position)
        outline += menu.CheckSeparator(position).is_separator ? '-' : char(menu.GetMenuItemId(position));
    return outline;
}

struct MenuTest : testing::Test {
    Menu menu{{{1, "&One"}, kSeparator, {2, "&More", {{3, "&Three"}, {4, "&Four"}}}}};
    std::vector<int> commands;

    MenuTest() {
        QObject::connect(&menu, &Menu::Command, [this](int id) { commands.push_back(id); });
    }

    void Choose(const std::string& letters) {
        menu.ShowAsPopup({});
        for (const char letter : letters)
            QTest::keyClick(QApplication::activePopupWidget(), letter);
    }
};

TEST_F(MenuTest, EachChoiceGivesItsCommandOnceAndAGreyedItemNone) {
    Choose("o");
    Choose("mt");
    menu.DisableItem(4);
    Choose("mf");
    EXPECT_THAT(commands, ElementsAre(1, 3));
}

TEST_F(MenuTest, AChoiceLeavesTheTickToTheProgram) {
    menu.CheckItem(1);
    Choose("o");
    EXPECT_TRUE(menu.Item(1)->isChecked());
    menu.UncheckItem(1);
    Choose("o");
    EXPECT_FALSE(menu.Item(1)->isChecked());
}

TEST_F(MenuTest, ItemsAreChangedAndRemovedAtAnyDepth) {
    menu.RegisterItem(3, "Tiga");
    menu.RegisterItem(99, "Nothing");
    EXPECT_TRUE(menu.GetSubMenuHandle(2)->actions()[0]->text() == "Tiga");
    menu.ClearItem(3);
    EXPECT_EQ(menu.GetSubMenuHandle(2)->GetMenuItemId(0), 4);

    menu.DeleteSubMenu(1);
    menu.DeleteSubMenu(2);
    EXPECT_EQ(Outline(menu), "\1-");
    EXPECT_EQ(menu.Item(4), nullptr);
}

TEST(Menu, RestructureLeavesSingleSeparatorsBetweenCommands) {
    const std::pair<std::string, std::string> cases[] = {
        {"-A--B-", "A-B"}, {"---", ""}, {"-A", "A"}, {"A-B-C", "A-B-C"}, {"", ""}};
    for (const auto& [before, after] : cases) {
        Menu menu;
        for (const char letter : before)
            menu.AppendItem(letter == '-' ? kSeparator : MenuItem{letter, "x"});
        menu.Restructure();
        EXPECT_EQ(Outline(menu), after) << before;
    }
}

TEST(Accelerator, NeedsTheExactModifiersAndTakesTheKeypadToo) {
    const Accelerator table({{Qt::CTRL | Qt::Key_Return, 7}});
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return table.Command(QKeyEvent(QEvent::KeyPress, key, modifiers));
    };
    EXPECT_EQ(press(Qt::Key_Return, Qt::ControlModifier), 7);
    EXPECT_EQ(press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier), 7);
    EXPECT_EQ(press(Qt::Key_Return, {}), std::nullopt);
    EXPECT_EQ(press(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier), std::nullopt);
}

TEST(ToolBar, AButtonGivesItsMenuCommand) {
    ToolBar bar;
    int command = 0;
    QObject::connect(&bar, &ToolBar::Command, [&](int id) { command = id; });
    bar.AppendItem({}, 12);
    bar.TipsText().front()->trigger();
    EXPECT_EQ(command, 12);
}

} // namespace
} // namespace gui
