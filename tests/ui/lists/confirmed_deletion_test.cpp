#include "ui/lists/confirmed_deletion.h"

#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/list_box.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

namespace {

/// Lists the three rates of the table, and deletes those that the user confirms.
class DeletingWindow : public DialogWindow, public ConfirmedDeletion {
public:
    DeletingWindow() : DialogWindow(nullptr, {"WinDeleting", 200, 200}) {
        view.NewLVColumn("NAME", "Name", 10);
        view.AddLVRecNoColumn();
        view.AddLVNotAllowDeleteColumn();
        view.SingleSelection(false);
        box.setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int record = 1; record <= 3; ++record) {
            Office::AddRate(Office::kUSD, record, record, Date(2024, 3, record));
            AddRow(QString::number(record), record);
            box.AddItem(QString::number(record), 0, record);
        }
    }

    void AddRow(const QString& name, int record, bool is_protected = false) {
        view.AddItem({{"NAME", name}, {kRecNoKey, record}, {kLVNotAllowDelete, is_protected}});
    }

    QString Rows() const {
        QString names;
        for (int row = 1; row <= view.ItemCount(); ++row) {
            names += view.GetItemAttributes(row)->GetText("NAME");
        }
        return names;
    }

    ListView& view = Add<ListView>({"View", {4, 4, 190, 90}});
    ListBox& box = Add<ListBox>({"Box", {4, 100, 190, 90}});
    QStringList log;
    table::RecNo refused = 0;

protected:
    void LVHapusRecordPre() override { log << "before"; }
    void LVHapusRecordEx() override { log << "after"; }
    bool LVHapusRecordDoEx(const Area& area, const Value& extra) override {
        return DBTandaHapus(area, extra);
    }
    bool LBHapusRecordDoEx(const Area& area, const Value& extra) override {
        return DBTandaHapus(area, extra);
    }
    bool DBTandaHapus(const Area& area, const Value&) override {
        log << QString::number(area->Record());
        return area->Record() != refused && CheckRLock(area) && DBTandaHapusEx(area);
    }
};

class ConfirmedDeletionTest : public OfficeTest {
protected:
    ConfirmedDeletionTest() { driver.Open(window); }

    static bool IsDeleted(table::RecNo record) {
        VOGoto(kKursMa, record);
        return kKursMa->IsDeleted() && IsSoftDeleted(kKursMa);
    }

    WindowDriver driver;
    DeletingWindow window;
};

TEST_F(ConfirmedDeletionTest, DeletesFromTheBottomUpAndKeepsWhatIsRefusedOrProtected) {
    window.AddRow("n", ConfirmedDeletion::kNoRecord);
    window.AddRow("p", 2, true);
    window.refused = 2;
    window.view.selectAll();
    user.Answer(Reply::No);
    EXPECT_FALSE(window.LVHapusRecord(window.view, kKursMa));
    user.Answer(Reply::Yes);
    EXPECT_TRUE(window.LVHapusRecord(window.view, kKursMa));

    EXPECT_EQ(window.log, (QStringList{"before", "3", "2", "1", "after"}));
    EXPECT_EQ(window.Rows(), "2p");
    EXPECT_TRUE(IsDeleted(1) && !IsDeleted(2) && IsDeleted(3));
    EXPECT_TRUE(kKursMa->LockedRecords().empty());
    EXPECT_EQ(user.boxes.front().text, "Delete all selected record ?");
    EXPECT_EQ(user.LastText(),
              "There is 1 ListViewItem was rejected to be deleted !\r\nA protection was made to this item !");
}

TEST_F(ConfirmedDeletionTest, WithoutASelectionOnlyTheRecordFlowAsks) {
    window.view.DeselectAll();
    window.box.CurrentItemNo(0);
    EXPECT_FALSE(window.LVHapusItem(window.view));
    EXPECT_FALSE(window.LBHapusRecord(window.box, kKursMa));
    user.Answer(Reply::Yes);
    EXPECT_TRUE(window.LVHapusRecord(window.view, kKursMa));
    EXPECT_EQ(user.TakeTexts(), QStringList{"Delete current selected record ?"});
    EXPECT_EQ(window.Rows(), "123");
}

TEST_F(ConfirmedDeletionTest, AListBoxLosesItsCurrentOrItsSelectedEntries) {
    user.Answer(Reply::Yes, 2);
    window.box.CurrentItemNo(2);
    EXPECT_TRUE(window.LBHapusRecord(window.box, kKursMa));
    EXPECT_EQ(window.box.DisplayValues(), (QStringList{"1", "3"}));
    window.box.selectAll();
    EXPECT_TRUE(window.LBHapusItem(window.box));
    EXPECT_EQ(user.LastText(), "Delete all selected list-item ?");
    EXPECT_EQ(window.box.ItemCount(), 0);
    EXPECT_TRUE(!IsDeleted(1) && IsDeleted(2) && !IsDeleted(3));
    EXPECT_EQ(driver.Focused(), "Box");
}

TEST_F(ConfirmedDeletionTest, TheGenericFlowHonoursItsCheckAndItsItemsOnlyFlag) {
    EXPECT_FALSE(window.LVMulaiHapus(window.view, "", false));
    EXPECT_THAT(user.LastText(), Begins("Invalid Paremeter/Argument"));

    user.Answer(Reply::Yes, 2);
    window.view.selectAll();
    window.LVMulaiHapus(window.view, kKursMa, false, {},
                        [](const auto& entry) { return entry.item->ItemIndex == 1; });
    EXPECT_EQ(window.Rows(), "23");
    window.box.selectAll();
    window.LVMulaiHapus(window.box, "", true);
    EXPECT_EQ(window.box.ItemCount(), 0);
    EXPECT_EQ(window.log, QStringList{"1"});
}

TEST_F(ConfirmedDeletionTest, GivenValuesTheRecordIsChangedInsteadOfDeleted) {
    VOGoto(kKursMa, 2);
    CheckRLock(kKursMa);
    window.DBTandaHapusEx(kKursMa, {{"KURS_BELI", 9}});
    EXPECT_FALSE(IsDeleted(2));
    EXPECT_EQ(kKursMa.Int("KURS_BELI"), 9);
    EXPECT_EQ(kKursMa.Day("TGL_UBAH"), Date(2024, 3, 15));
}

} // namespace
