#include "ui/lists/list_variants.h"

#include "tests/ui/lists/support/list_window.h"

namespace {

using ListVariants = ListTest;

TEST_F(ListVariants, TheSummaryFollowsDeletions) {
    auto& info = window.Add<LVTextInfo>({"Info", {0, 0, 50, 50}});
    info.NewLVColumn("NAME", "Name", 5);
    info.AddItem({{"NAME", "a"}});
    info.InfoControl(window.field);
    info.AddInfoLine("Rows", 1, [](const ListView& rows) { return rows.ItemCount(); });
    EXPECT_EQ(window.field.text(), "Rows\t1");
    info.DeleteItem(1);
    driver.Settle();
    EXPECT_EQ(window.field.text(), "Rows\t0");
}

TEST_F(ListVariants, TheListBoxChoosesTheGroupShown) {
    auto& grouped = window.Add<LVGroupingLB>({"Grouped", {0, 0, 50, 50}});
    auto& box = window.Add<LBGrouping>({"Groups", {50, 0, 50, 50}});
    box.FillUsing({{"One", 1}, {"Two", 2}});
    grouped.LBGroup(box);
    grouped.NewLVColumn("NAME", "Name", 5);
    for (const auto& [group, name] : {std::pair{1, "a"}, {2, "b"}, {1, "c"}}) {
        grouped.AddGroupItem(group, {{"NAME", name}});
    }
    driver.Open(window);
    grouped.LBGroupSelect(1);
    EXPECT_EQ(Shown(grouped, "NAME"), "a,c");
    grouped.DeleteItem(1);
    box.SetFocus();
    driver.Press(Qt::Key_End);
    EXPECT_EQ(Shown(grouped, "NAME"), "b");
    driver.Press(Qt::Key_Home);
    EXPECT_EQ(Shown(grouped, "NAME"), "c");
}

} // namespace
