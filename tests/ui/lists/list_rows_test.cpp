#include <QHeaderView>

#include "foundation/registry_helpers.h"
#include "tests/data/support/endings.h"
#include "tests/ui/lists/support/list_window.h"

namespace {

using ListRows = ListTest;
using Rows = std::vector<int>;

QString Layout(const ListView& list) {
    QStringList columns;
    for (const ListViewColumn& column : list.Columns()) {
        columns << column.NameSym;
    }
    return columns.join(u',');
}

TEST_F(ListRows, StoredLayoutShapesTheNextWindow) {
    const struct {
        int a, b, c;
        const char* layout;
    } cases[] = {{3, 1, 2, "B,C,A"}, {0, -1, 4, "A,B,C"}, {1, 1, 3, "B,A,C"}, {9, 0, 1, "C,A,B"}};
    const QString key = list.RegistryKey();
    VQRegWriteInt(key + kLVColumnWidths, "A", 5);
    VQRegWriteInt(key + kLVColumnWidths, "B", 77);
    VQRegWriteInt(key + kLVColumnWidths, "C", 200);
    for (const auto& [a, b, c, layout] : cases) {
        VQRegWriteInt(key + kLVColumnPositions, "A", a);
        VQRegWriteInt(key + kLVColumnPositions, "B", b);
        VQRegWriteInt(key + kLVColumnPositions, "C", c);
        ListWindow next;
        next.list.SetableColumn(true);
        next.list.aColumnHide = {"c"};
        for (const char* name : {"a", "b", "c"}) {
            EXPECT_EQ(next.list.NewLVColumn(name, name, 10), nullptr);
        }
        next.list.LVSetableColumnShow();
        EXPECT_EQ(Layout(next.list), layout);
        EXPECT_GT(next.list.GetColumn("A")->WidthPixel(), 50);
        EXPECT_EQ(next.list.GetColumn("B")->WidthPixel(), 77);
        EXPECT_EQ(next.list.GetColumn("C")->WidthPixel(), 0);
    }
}

TEST_F(ListRows, CellsFollowTheirColumns) {
    Fill({"a", "b"});
    list.Add3DefaultColumn();
    EXPECT_EQ(list.ColumnCount(), 8);
    list.EnableNumbering(true);
    list.DeleteLVEntryColumn();
    EXPECT_EQ(Layout(list), "LVROWNO,NAME,UBAH_OLEH,TGL_UBAH,JAM_UBAH,RECNO");
    EXPECT_EQ(Shown(list, "NAME"), "a,b");
    list.EnableNumbering(false);
    list.AutoSize();
    EXPECT_EQ(Shown(list, "NAME"), "a,b");
    EXPECT_EQ(list.GetColumn(kRecNoKey)->WidthPixel(), 0);
}

TEST_F(ListRows, ClickOnACaptionSortsByValue) {
    list.NewLVColumn("AMOUNT", "Amount", 10, kColumnRight);
    list.NewLVColumn("DAY", "Day", 10);
    list.AddItem({{"amount", 1000.50_d}, {"day", Date(2024, 2, 1)}}, 11);
    list.AddItem({{"amount", 9}, {"day", Date(2023, 12, 31)}}, 12);
    list.AddItem({{"amount", -20}, {"day", Date()}}, 13);
    driver.Open(window);
    list.header()->moveSection(1, 0);
    const auto click = [&](int column) {
        driver.Click(*list.header()->viewport(), {list.columnViewportPosition(column) + 30, 5});
    };
    const auto has_arrow = [&](int column) {
        return list.model()->headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid();
    };

    click(0);
    EXPECT_EQ(Shown(list, "AMOUNT"), "-20,9,1.000,50");
    EXPECT_EQ(list.GetID(1), Value(13));
    EXPECT_EQ(list.SelectedRows(), Rows{1});
    click(1);
    EXPECT_EQ(Shown(list, "DAY"), ",31/12/2023,01/02/2024");
    EXPECT_TRUE(!has_arrow(0) && has_arrow(1));
    list.Sorting("DAY");
    EXPECT_EQ(Shown(list, "DAY"), "01/02/2024,31/12/2023,");
    list.GetColumn("AMOUNT")->Ascending = [](const ListRow& a, const ListRow& b) {
        return a.cells[0].AsNumber().Abs() < b.cells[0].AsNumber().Abs();
    };
    list.Sorting("AMOUNT");
    EXPECT_EQ(Shown(list, "AMOUNT"), "9,-20,1.000,50");
    list.Sorting(kGoingToOriginal);
    EXPECT_EQ(Shown(list, "AMOUNT"), "1.000,50,9,-20");
    EXPECT_FALSE(has_arrow(0) || has_arrow(1));
    EXPECT_EQ(list.header()->visualIndex(1), 0);
}

TEST_F(ListRows, SortsTextsByTheirCharactersAndKeepsEqualOnesInTheirOrder) {
    const QStringList names = {"b", "a ", "B", "", "a", "b", "\u00e9", "a "};
    const QString ascending = ",B,a,a ,a ,b,b,\u00e9";
    const auto ids = [&] {
        QStringList shown;
        for (int row = 1; row <= list.ItemCount(); ++row) {
            shown << list.GetID(row).ToText();
        }
        return shown.join(u',');
    };
    list.NewLVColumn("NAME", "Name", 10);
    for (int id = 1; id <= names.size(); ++id) {
        list.AddItem({{"NAME", names[id - 1]}}, id);
    }
    window.Take();
    list.Sorting("NAME", kAscending);
    EXPECT_EQ(Shown(list, "NAME"), ascending);
    EXPECT_EQ(ids(), "4,3,5,2,8,1,6,7");
    QStringList rebuilt = {"row clear"};
    for (const QString& name : ascending.split(u',')) {
        rebuilt << "row insert " + name;
    }
    EXPECT_EQ(window.Take("row"), rebuilt);
    list.Sorting("NAME", kDescending);
    EXPECT_EQ(ids(), "7,1,6,2,8,5,3,4");

    // Deleted one by one under a progress box, the rows are still there to be told of.
    list.ShowBoxDelete = true;
    for (int copy = 0; copy < 6; ++copy) {
        Fill(names);
    }
    window.Take();
    list.Sorting("NAME", kAscending);
    const QStringList deleted = window.Take("row delete");
    EXPECT_EQ(deleted.size(), 56);
    EXPECT_EQ(deleted.count("row delete b"), 14);
    QStringList sevenfold;
    for (const QString& name : ascending.split(u',')) {
        sevenfold << QStringList(7, name);
    }
    EXPECT_EQ(Shown(list, "NAME"), sevenfold.join(u','));

    // A number among the texts goes before them all.
    list.AddItem({{"NAME", 7}}, 99);
    list.Sorting("NAME", kAscending);
    EXPECT_EQ(list.GetID(1), Value(99));
    EXPECT_TRUE(Shown(list, "NAME").startsWith("7,,") && Shown(list, "NAME").endsWith("\u00e9"));
}

TEST_F(ListRows, MixedTypesAreReportedWhereTheListSorts) {
    Fill({"a"});
    list.AddItem({{"NAME", 1}});
    EXPECT_TRUE(user.LastText().contains("Tipe Data beda pada ListView, column 1, Name [lapor] !"));
    list.SortHeader(false);
    list.AddItem({{"NAME", 2}});
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(Shown(list, "NAME"), "a,1,2");
}

TEST_F(ListRows, NumbersMarksAndColoursSurviveEveryChange) {
    list.CheckBoxes(true);
    list.EnableNumbering(true);
    list.AddLVColorColumn();
    Fill({"a", "b"});
    ListViewItem item{{"NAME", "new"}};
    item.StateImageIndex = kChecked;
    item.BkColorRGB(255, 0, 0);
    list.InsertItem(item, 1);
    EXPECT_EQ(list.CheckBoxSelected(), 1);
    driver.Open(window);
    Select(2);
    list.SetFocus();

    driver.Press(Qt::Key_D, Qt::ControlModifier);
    driver.Press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Shown(list, "NAME"), "a,b,new");
    driver.Press(Qt::Key_U, Qt::ControlModifier);
    driver.Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Shown(list, "NAME"), "new,a,b");
    EXPECT_EQ(Shown(list, kLVRowNo), "1.,2.,3.");
    EXPECT_EQ(list.SelectedRows(), Rows{1});
    EXPECT_TRUE(list.IsChecked(1) && list.GetItemAttributes(1)->Focused);
    EXPECT_EQ(list.model()->index(0, 0).data(Qt::BackgroundRole), QColor(Qt::red));
    driver.Press(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(list.GetItemAttributes(1)->GetValue(kLVItemBkColor), Value(0xBBFFBB));

    driver.ChooseFromMenu("List", kCheckAllItems);
    EXPECT_EQ(list.CheckBoxSelected(), 3);
    driver.Press(Qt::Key_Space);
    EXPECT_EQ(list.CheckBoxSelected(), 2);
    list.Sorting("NAME");
    list.DeleteItem(1);
    EXPECT_EQ(list.CheckBoxSelected(), 1);
    EXPECT_EQ(Shown(list, kLVRowNo), "1.,2.");
}

TEST_F(ListRows, FindsByEachRule) {
    Fill({"xab", "ABC", "ab", "cab  "});
    const struct {
        const char* text;
        FindOptions options;
        int row;
    } cases[] = {
        {"ab", {}, 3},
        {"cab", {}, 0},
        {"", {.partial = true}, 1},
        {"ab", {.partial = true, .ignore_case = true}, 2},
        {"ab", {.partial = true, .start = 4}, 0},
        {"BC", {.mode = kFindMid, .mid_start = 2}, 2},
        {"ab", {.mode = kFindMid, .mid_start = 9}, 0},
        {"AB", {.ignore_case = true, .start = 4, .mode = kFindRight}, 4},
        {"AB", {.mode = kFindRight}, 0},
        {"ab", {.mode = 4}, 0},
    };
    for (const auto& [text, options, row] : cases) {
        EXPECT_EQ(list.FindValueEx(text, "name", options), row) << text;
    }
    EXPECT_EQ(list.SelectedRows(), Rows{4});
    list.FindValue("ab", 1, {.deselect_first = false});
    list.FindValue("xab", 1, {.select = false});
    EXPECT_EQ(list.SelectedRows(), (Rows{3, 4}));
    EXPECT_EQ(list.GetNextItem(3)->ItemIndex, 4);

    EXPECT_THROW(list.FindValueEx(1, "NONE"), ProgramEnded);
    EXPECT_TRUE(user.LastText().startsWith("[_ListView:FindValueEx] Parameter 'uColumn' = NONE invalid !"));
}

TEST_F(ListRows, ReturnsCheckedRowsOrElseSelectedOnesAndNoneAfterAFailedLock) {
    list.AddLVRecNoColumn();
    list.CheckBoxes(true);
    for (const int record : {2, 3, 4}) {
        list.AddItem({{kRecNoKey, record}});
    }
    Select(1);
    using Values = std::vector<Value>;
    EXPECT_EQ(list.ReturnAllSelected(), Values{2});
    EXPECT_EQ(list.ReturnAllSelected({.selected_if_none = false}), Values{});
    list.ItemStateChanged(2, kChecked);
    list.ItemStateChanged(3, kChecked);
    EXPECT_EQ(list.ReturnAllSelected({.column = kListViewItemIndex}), (Values{2, 3}));

    const auto other = Must(table::WorkArea::Open(PathOf(kMaUang), {}, "OTHER"));
    ASSERT_OK(other->GoTo(4));
    ASSERT_OK(other->LockRecord());
    EXPECT_EQ(list.ReturnAllSelected({.area = kMaUang, .lock = true}), std::nullopt);
    EXPECT_EQ(kMaUang->LockedRecords(), Rows{});

    // Where another computer's latch keeps a row's record out, No takes none of the rows.
    ASSERT_OK(other->Unlock(4));
    user.TakeTexts(); // the lock's refusal
    std::optional<Values> taken = Values{};
    EXPECT_THAT(RefusedWhileKeptOut(kMaUang, [&] { taken = list.ReturnAllSelected({.area = kMaUang}); }),
                testing::ElementsAre(Holds("If not, this step is not done.")));
    EXPECT_EQ(taken, std::nullopt);
}

} // namespace
