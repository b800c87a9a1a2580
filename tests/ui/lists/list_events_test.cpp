#include <QProgressBar>

#include "data/users.h"
#include "foundation/globals.h"
#include "tests/ui/lists/support/list_window.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/user_look.h"
#include "ui/framework/menus.h"
#include "ui/lists/list_filling.h"
#include "ui/lists/list_tools.h"

namespace {

using ListEvents = ListTest;

TEST_F(ListEvents, AFillAndASelectionAreReportedOnce) {
    driver.Open(window);
    Fill({"a", "b", "c"});
    driver.Settle();
    EXPECT_EQ(window.Take(), (QStringList{"row insert a", "row insert b", "row insert c", "state"}));

    driver.Press(Qt::Key_Tab);
    EXPECT_EQ(window.Take("selection"), (QStringList{"selection from 1", "selection size"}));
    driver.Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(window.Take(), QStringList{"selection size"});
    list.Refresh();
    driver.Settle();
    EXPECT_EQ(window.Take(), (QStringList{"row clear", "row insert a", "row insert b", "row insert c",
                                          "selection from 1", "selection size"}));
    list.DeleteAll();
    driver.Settle();
    EXPECT_EQ(window.Take(),
              (QStringList{"row clear", "selection from 0", "selection size", "state", "mark 0 0"}));
}

TEST_F(ListEvents, ManyRowsAreDeletedOneByOneUnderAProgressBox) {
    list.ShowBoxDelete = true;
    Fill(QStringList(51, "x"));
    window.Take();
    list.DeleteAll();
    EXPECT_EQ(window.Take("row"), QStringList(51, "row delete x"));
    EXPECT_EQ(list.ItemCount(), 0);
}

TEST_F(ListEvents, OnlyTrueDisablesAnEmptyList) {
    list.DisableIfNoLVI(false);
    EXPECT_TRUE(list.IsEnable());
    list.DisableIfNoLVI(true);
    EXPECT_FALSE(list.IsEnable());
    EXPECT_EQ(window.Take(), (QStringList{"selection from 0", "selection size", "state"}));
    Fill({"a"});
    driver.Settle();
    EXPECT_TRUE(list.IsEnable());
}

TEST_F(ListEvents, RecordKeysFollowTheMenuAndTheSelection) {
    Fill({"a", "b"});
    driver.Open(window);
    list.SetFocus();
    const auto keys = [&] {
        driver.Press(Qt::Key_Insert, Qt::AltModifier);
        for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Backspace, Qt::Key_Delete}) {
            driver.Press(key);
        }
        return window.Take("key").join(u',');
    };
    EXPECT_EQ(keys(), "key add List,key insert,key edit,key delete");
    list.ContextMenu(std::make_unique<LVMenuTambah>());
    EXPECT_EQ(keys(), "key add List,key insert");
    list.ContextMenu(std::make_unique<LVMenu1>());
    Select(2);
    EXPECT_EQ(keys(), "key add List,key delete");

    int picks = 0;
    list.Command([&] { ++picks; });
    list.EnterToSelect = true;
    driver.Press(Qt::Key_Return);
    EXPECT_EQ(picks, 1);
}

TEST_F(ListEvents, ADisabledRowIsNotSelected) {
    Fill({"a"});
    ListViewItem item{{"NAME", "b"}};
    item.Disabled = true;
    list.AddItem(item);
    driver.Open(window);
    driver.Click(*list.viewport(), MiddleOf(2));
    EXPECT_EQ(list.SelectedCount(), 0);
    list.DisableItemFocus(true);
    driver.Click(*list.viewport(), MiddleOf(2));
    EXPECT_EQ(list.SelectedRows(), std::vector{2});
}

TEST_F(ListEvents, TheMenuOffersOnlyWhatCanBeDone) {
    list.ContextMenu(std::make_unique<LVMenu1>());
    driver.Open(window);
    const auto usable = [&](QPoint at) {
        list.PrepareContextMenu(at);
        std::vector<int> ids = {kLVMenu1_Hapus_Data, kLVColumnConfiguration, kLVFind, kLVExportDbf};
        std::erase_if(ids, [&](int id) { return !list.ContextMenu()->Item(id)->isEnabled(); });
        return ids;
    };
    EXPECT_EQ(usable({5, 5}), std::vector<int>{kLVColumnConfiguration});
    Fill({"a"});
    list.DisableColumnConfig(true);
    EXPECT_EQ(usable(MiddleOf(1)), (std::vector<int>{kLVMenu1_Hapus_Data, kLVFind, kLVExportDbf}));
    IsLVExport2DBFSet(false);
    EXPECT_EQ(usable({5, 100}), std::vector<int>{kLVFind});

    ListView* searched = nullptr;
    TheListToolDialogs().find = [&](ListView& host) { searched = &host; };
    driver.ChooseFromMenu("List", kLVFind);
    TheListToolDialogs() = {};
    EXPECT_EQ(searched, &list);
}

TEST_F(ListEvents, TheChosenColoursAndFontComeBackWithTheNextWindow) {
    struct : LookDialogs {
        std::optional<QFont> AskFont(QWidget*, const QFont&) override { return gui::Bold("Arial", 14); }
        std::optional<QColor> AskColor(QWidget*, const QColor&) override { return QColor(1, 2, 3); }
    } dialogs;
    const Seam<LookDialogs> seam(dialogs);
    for (const int command : {kLVBackground, kLVFont}) {
        list.LVMenuEvent(command);
    }
    const ListWindow next;
    EXPECT_EQ(next.list.BackgroundColor(), QColor(1, 2, 3));
    EXPECT_EQ(next.list.font().pointSize(), 14);
}

struct CurrencyWindow : ListWindow, ListHost {
    CurrencyWindow() {
        list.NewLVColumn("ID", "ID", 5);
        list.AddLVRecNoColumn();
    }
    void GetData(const Area& area, std::optional<ListViewItem> item, const Value&) override {
        item ? list.SetItemAttributes(*item)
             : list.AddItem({{"ID", area.Int("ID")}, {kRecNoKey, area->Record()}});
        lContinueProcess = list.ItemCount() != stop_at;
    }

    FixedText& caption = Add<FixedText>({"Caption", {110, 2, 100, 12}});
    QProgressBar bar;
    int stop_at = 0;
};

TEST_F(ListEvents, ShowsAllRecordsOrThoseOfAKeyUntilStopped) {
    const int total = VOOrderKeyCount(kMaUang, "ID");
    CurrencyWindow all;
    // A command that runs during the fill and leaves the table elsewhere costs no rows.
    QMetaObject::invokeMethod(
        &all, [] { VOGoBottom(kMaUang); }, Qt::QueuedConnection);
    LVShowAllData(all, kMaUang, {}, &all.caption, &all.bar);
    EXPECT_EQ(all.caption.Caption(), QString("Proses no. : %1 / %1").arg(total));
    EXPECT_EQ(all.bar.value(), 100);
    VOGoto(kMaUang, 3);
    all.Take();
    LVUpdate(all, kMaUang, false, {}, {}, &all.list);
    EXPECT_EQ(all.list.ItemCount(), total);
    EXPECT_TRUE(all.list.GetItemAttributes(3)->Focused);

    CurrencyWindow one;
    LVShowAllData(one, kMaUang, "ID", nullptr, nullptr, kUSD);
    EXPECT_EQ(Shown(one.list, "ID"), "4");

    CurrencyWindow stopped;
    stopped.stop_at = 2;
    LVShowAllData(stopped, kMaUang, "ID", nullptr, &stopped.bar);
    EXPECT_EQ(Shown(stopped.list, "ID"), "1,2");
    EXPECT_EQ(stopped.bar.value(), 200 / total);
}

TEST_F(ListEvents, AuditValuesNameTheUsersAndBlankWhatIsMissing) {
    VOGoto(kMaUang, AddRecord(kMaUang, {{"ID", 99}, {"UBAH_OLEH", 77}}));
    const RecordLock lock(kMaUang);
    VOFieldPut(kMaUang, "INPUT_OLEH", 77);
    ListViewItem item;
    LVI_FillDBSecure(item, kMaUang, true);
    EXPECT_EQ(item.GetValue("INPUT_OLEH"), Value("###"));
    EXPECT_EQ(item.GetValue("UBAH_OLEH"), Value("..."));
    EXPECT_EQ(item.GetValue("TGL_INPUT"), Value(Date(2024, 3, 15)));
    EXPECT_EQ(item.GetValue("IMPORTID"), Value(0));
    LVI_FillDBSecure(item, "", true);
    EXPECT_EQ(item.GetValue("INPUT_OLEH"), Value(" "));
    EXPECT_EQ(item.GetValue("TGL_INPUT"), Value(Date()));
}

} // namespace
