#include "tests/ui/controls/support/choices_test.h"
#include "ui/controls/list_box_icon.h"
#include "ui/controls/remembered_default.h"

namespace {

// The values are also positions, but not their own.
const ListItems kCodes = {{"USD", 3}, {"EUR", 1}, {"JPY", 2}};

struct ListBoxes : ChoicesTest {
    ListBox& list = window.Next<ListBox>("List");
    LBGrouping& icons = window.Next<LBGrouping>("Icons");

    ListBoxes() {
        list.FillUsing(kCodes);
        driver.Open(window);
        QObject::connect(&list, &ListBox::Changed, [this] { window.log << "changed"; });
    }

    void ClickRow(int row, Qt::MouseButton button) {
        driver.Click(*list.viewport(), list.visualItemRect(list.item(row)).center(), button);
    }
};

TEST_F(ListBoxes, TheWindowHearsOfEachChange) {
    EXPECT_EQ(list.CurrentItemNo(), 0) << "the focus alone selects nothing";
    list.Value(1);
    EXPECT_EQ(window.Heard(), QStringList{"changed"});
    driver.Press(Qt::Key_Down);
    EXPECT_EQ(window.Heard(), (QStringList{"changed", "list 2"}));
    ClickRow(0, Qt::LeftButton);
    EXPECT_EQ(window.Heard(), (QStringList{"left button", "changed", "list 3"}));

    list.DeleteItemByValue(3);
    EXPECT_EQ(window.Heard(), QStringList());
    driver.Settle();
    EXPECT_EQ(window.Heard(), QStringList{"changed"});
    EXPECT_EQ(list.Value(), Value(0));
}

TEST_F(ListBoxes, ReadOnlyLetsOnlyTheRightButtonSelect) {
    list.ReadOnly(true);
    ClickRow(0, Qt::LeftButton);
    driver.Press(Qt::Key_End);
    EXPECT_EQ(window.Heard(), QStringList());
    ClickRow(1, Qt::RightButton);
    EXPECT_EQ(window.Heard(), (QStringList{"changed", "right button"}));
    EXPECT_EQ(list.TextValue(), "EUR");
}

TEST_F(ListBoxes, TheNoneItemComesBeforeTheRememberedDefault) {
    StoreDefault(list, 2);
    for (const auto& [put_none, shown] : {std::pair(true, "---"), {false, "JPY"}}) {
        list.Clear();
        list.FillUsing(kCodes, {.keep_value = true, .put_none = put_none, .fallback = 5});
        EXPECT_EQ(list.TextValue(), shown);
    }
    list.Hide();
    EXPECT_EQ(list.Value(), Value(0));
}

TEST_F(ListBoxes, TheFocusGoesToAPositionAndNotToAValue) {
    list.SetFocusOnFirstItem();
    EXPECT_EQ(list.TextValue(), "USD");
    EXPECT_FALSE(list.SelectItemNo(2));

    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.CurrentItemNo(2);
    EXPECT_TRUE(list.SelectItem(2));
    list.SetFocusOnSelectedItem();
    EXPECT_EQ(list.TextValue(), "EUR");
    EXPECT_EQ(list.selectedItems().size(), 2);

    list.LostFocusNoSelection(true);
    driver.Type("\t");
    EXPECT_EQ(list.FirstSelected(), 0);
}

TEST_F(ListBoxes, EnterSelectsUnlessSwitchedOff) {
    int selected = 0;
    list.Command([&] { ++selected; });
    driver.Type("\n");
    EXPECT_EQ(driver.Focused(), "List");
    list.EnterToSelect = false;
    driver.Type("\n");
    EXPECT_EQ(driver.Focused(), "Icons");
    EXPECT_EQ(selected, 1);
}

TEST_F(ListBoxes, ASortedIconListKeepsValuesWithTheirTextsAndDrivesItsGroupedList) {
    struct : GroupedList {
        void LBGroupSelect(const Value& group) override { shown = group; }
        Value shown;
    } grouped;
    icons.LVGroupingLB = &grouped;
    icons.setSortingEnabled(true);
    icons.FillUsing(kCodes);
    EXPECT_EQ(icons.RetValues(), (std::vector<Value>{1, 2, 3}));
    EXPECT_FALSE(icons.item(0)->icon().isNull());
    driver.TypeInto("Icons", "j");
    EXPECT_EQ(grouped.shown, Value(2));

    icons.ProcessKeyDown({QEvent::KeyPress, Qt::Key_Down, {}});
    icons.ProcessKeyDown({QEvent::KeyPress, Qt::Key_Down, {}});
    EXPECT_EQ(icons.currentRow(), 2);
    EXPECT_EQ(icons.TextValue(), "JPY");
    icons.LVGroupingLB = nullptr;
}

TEST_F(ListBoxes, IconListColumnsAndPictures) {
    const auto lefts = [&] { return QList{icons.ColumnLeft(1), icons.ColumnLeft(2), icons.ColumnLeft(3)}; };
    EXPECT_EQ(lefts(), (QList{25, 50, 75}));
    icons.SetTabs({60});
    EXPECT_EQ(lefts(), (QList{25, 60, 75}));
    EXPECT_THROW(icons.AddItem("Wrong", 0, 1, 10), ProgramEnded);
    EXPECT_TRUE(driver.User().LastText().contains("'nImageIndex'='10'"));

    icons.NoIcon(true);
    icons.AutoSetTabs(100, 50, 2);
    EXPECT_EQ(lefts(), (QList{3, 100, 150}));
    icons.AddItem("");
    icons.ShowTabs(11);
    EXPECT_EQ(icons.DisplayValues(), (QStringList{" ", "T\t1\t2\t3\t4\t5\t6\t7\t8\t9\t0\t1"}));
    EXPECT_TRUE(icons.item(0)->icon().isNull());
}

} // namespace
