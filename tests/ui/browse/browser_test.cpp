#include <QTreeWidget>

#include "foundation/globals.h"
#include "tests/data/support/endings.h"
#include "tests/ui/browse/support/browse_window.h"
#include "ui/controls/list_box.h"

namespace {

template <class Browser>
struct Host : Listing<Browser> {
    using Browser::lCheckCetak, Browser::lDisableAll, Browser::lDisableHapus, Browser::lDisableKoreksi;
    using Browser::lModePilih;

    explicit Host(QWidget* owner = nullptr) : Listing<Browser>(owner) {
        this->oButtonTambah = Button("add");
        this->oButtonKoreksi = Button("edit");
        this->oButtonHapus = Button("delete");
        this->oButtonPilih = Button("pick");
        this->oButtonCetak = Button("print");
        lCheckCetak = this->lPilihControlBySuperClass = true;
    }
    Control* Button(const QString& name) {
        return buttons.emplace_back(&this->template Add<PushButton>({name, {0, 0, 10, 10}}));
    }
    QString Enabled() const {
        QStringList names;
        for (const Control* button : buttons) {
            if (button->IsEnable()) {
                names << button->Name();
            }
        }
        return names.join(u' ');
    }

    void ButtonTambah(const QString& list) override { log << "add" + list; }
    void ButtonKoreksi(const QString& list) override { log << "edit" + list; }
    void ButtonHapus(const QString& list) override { log << "delete" + list; }
    bool LVHapusRecordDoEx(const Area& area, const Value&) override { return area.Text("KODE") != "IDR"; }

    std::vector<Control*> buttons;
    QStringList log;
};

class BrowserTest : public OfficeTest {
protected:
    void OpenFilled() {
        driver.Open(window);
        window.LVShowAllData();
        driver.Settle();
    }
    void PressStandardKeys() {
        for (const Qt::Key key : {Qt::Key_Insert, Qt::Key_Return, Qt::Key_Delete}) {
            driver.Press(key, Qt::ControlModifier);
        }
    }

    WindowDriver driver;
    Host<DWBrowser> window;
    ListView& list = window.list;
};

TEST_F(BrowserTest, TheButtonsFollowTheRowsTheSelectionAndTheFlags) {
    window.lModePilih = true;
    driver.Open(window);
    EXPECT_EQ(window.Enabled(), "add");
    window.LVShowAllData();
    SelectRows(list, {});
    EXPECT_EQ(window.Enabled(), "add pick");
    window.lPilihOnSelectedItem = true;
    window.CheckButtonStateLV();
    EXPECT_EQ(window.Enabled(), "add");
    SelectRows(list, {2});
    EXPECT_EQ(window.Enabled(), "add edit delete pick print");
    list.Disable();
    EXPECT_EQ(window.Enabled(), "");
    window.lDisableKoreksi = true;
    list.Enable();
    EXPECT_EQ(window.Enabled(), "add delete pick print");
    window.lDisableAll = true;
    window.lCheckCetak = false;
    window.CheckButtonStateLV();
    EXPECT_EQ(window.Enabled(), "print");
}

TEST_F(BrowserTest, KeysMenuAndDoubleClickRunOnlyWhatIsAllowed) {
    OpenFilled();
    SelectRows(list, {1});
    PressStandardKeys();
    driver.ChooseFromMenu("List", kLVMenu1_Hapus_Data);
    DoubleClickFirstRow(list);
    EXPECT_EQ(std::exchange(window.log, {}),
              QStringList({"add", "edit", "delete", "deleteList", "editList"}));

    window.lDisableKoreksi = window.lDisableHapus = true;
    window.CheckButtonStateLV();
    PressStandardKeys();
    DoubleClickFirstRow(list);
    EXPECT_EQ(window.log, QStringList("add"));
    list.PrepareContextMenu({5, 5});
    EXPECT_TRUE(list.ContextMenu()->Item(kLVMenu1_Tambah_Data)->isEnabled());
    EXPECT_FALSE(list.ContextMenu()->Item(kLVMenu1_Koreksi_Data)->isEnabled());
    EXPECT_FALSE(list.ContextMenu()->Item(kLVMenu1_Hapus_Data)->isEnabled());
}

TEST_F(BrowserTest, ARecordKeepsItsOneRowUntilItsDeletionSucceeds) {
    OpenFilled();
    const int rows = list.ItemCount();
    window.LVShowAllData();
    VOGoto(kMaUang, kSGD);
    window.GetData(true);
    EXPECT_EQ(list.ItemCount(), rows);

    SelectRows(list, {1, 2});
    user.Answer(Reply::Yes);
    EXPECT_TRUE(window.LVHapusRecord());
    EXPECT_TRUE(window.Rows().startsWith("IDR,MYR,")) << window.Rows().toStdString();
}

// Another computer stopped in a write of the table keeps a refill out, before its first row or after it, and
// one stopped in a write of the users keeps out the names that a row shows: No is asked once, and the list
// keeps the rows it showed, its title saying that they were not read until a refill reads them whole.
TEST_F(BrowserTest, AListKeptOutByAnotherComputerKeepsItsRowsAndSaysSoOnNo) {
    OpenFilled();
    const QString rows = window.Rows(), title = window.Caption();
    ASSERT_GT(list.ItemCount(), 2);
    const std::function<QStringList()> kept_out_at[] = {
        [&] { return RefusedWhileKeptOut(kMaUang, [&] { EXPECT_FALSE(window.LVShowAllData()); }); },
        [&] {
            AddUser("Siti"); // a record that the latch's writer can take
            return RefusedWhileKeptOut(kSecuri, [&] { EXPECT_FALSE(window.LVShowAllData()); });
        },
        [&] {
            std::unique_ptr<sys::File> latch; // taken while the fill handles events at its first row
            QMetaObject::invokeMethod(
                &window, [&] { latch = StoppedWritersLatch(kMaUang); }, Qt::QueuedConnection);
            user.Answer(Reply::No);
            EXPECT_FALSE(window.LVShowAllData());
            return user.TakeTexts();
        },
    };
    for (const auto& refill : kept_out_at) {
        EXPECT_THAT(refill(),
                    testing::ElementsAre(Holds("If not, the list stays as it was, not read again.")));
        EXPECT_EQ(window.Rows(), rows);
        EXPECT_EQ(window.Caption(), title + " - not read, another computer is writing");
    }
    EXPECT_TRUE(window.LVShowAllData());
    EXPECT_EQ(window.Rows(), rows);
    EXPECT_EQ(window.Caption(), title);
}

TEST_F(BrowserTest, APickTakesTheCheckedRowsOrTheSelectedOrTheFirst) {
    struct Case {
        std::initializer_list<int> checked, selected;
        std::vector<int> picked;
    };
    for (const auto& [checked, selected, picked] :
         {Case{{4, 2}, {3}, {2, 4}}, Case{{}, {4, 3}, {3, 4}}, Case{{}, {3}, {3}}, Case{{}, {}, {1}}}) {
        Host<DWDataBrowser> picker;
        picker.lModePilih = true;
        picker.list.CheckBoxes(true);
        driver.Open(picker);
        EXPECT_EQ(LVSingleSelectGet(), 0);
        picker.LVShowAllData();
        for (const int row : checked) {
            picker.list.ItemStateChanged(row, kChecked);
        }
        SelectRows(picker.list, selected);
        driver.Press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(picker.IsClosed());
        EXPECT_EQ(LVMultiSelectGet(), picked);
        EXPECT_EQ(LVSingleSelectGet(), picked.front());
    }
}

// Another computer stopped in a write of the table keeps the rows' records out: one question, whose No picks
// nothing, not even the rows read before, and leaves the window up, for the pick to be tried again.
TEST_F(BrowserTest, ARowKeptOutByAnotherComputerPicksNothingAndLeavesTheWindowOnNo) {
    struct Case {
        std::initializer_list<int> checked, selected;
        std::vector<int> picked;
    };
    for (const auto& [checked, selected, picked] :
         {Case{{}, {3}, {3}}, Case{{}, {4, 3}, {3, 4}}, Case{{4, 2}, {}, {2, 4}}}) {
        SCOPED_TRACE(picked.size());
        Host<DWDataBrowser> picker;
        picker.lModePilih = true;
        picker.list.CheckBoxes(true);
        driver.Open(picker);
        picker.LVShowAllData();
        for (const int row : checked) {
            picker.list.ItemStateChanged(row, kChecked);
        }
        SelectRows(picker.list, selected);
        const auto pick = [&] { driver.Press(Qt::Key_S, Qt::ControlModifier); };
        EXPECT_THAT(RefusedWhileKeptOut(kMaUang, pick),
                    testing::ElementsAre(Holds("If not, nothing is picked.")));
        EXPECT_FALSE(picker.IsClosed());
        EXPECT_EQ(LVSingleSelectGet(), 0);
        EXPECT_TRUE(LVMultiSelectGet().empty());

        pick();
        EXPECT_TRUE(picker.IsClosed());
        EXPECT_EQ(LVMultiSelectGet(), picked);
    }
}

TEST_F(BrowserTest, AnUnreachableRowPicksNothing) {
    window.lModePilih = true;
    driver.Open(window);
    list.AddItem({{"TEXT", "gone"}, {kRecNoKey, 0}});
    window.lPilihControlBySuperClass = false;
    DoubleClickFirstRow(list);
    EXPECT_FALSE(window.IsClosed());

    window.lPilihControlBySuperClass = true;
    driver.Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(user.TakeTexts().size(), 1);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(LVSingleSelectGet(), 0);
    EXPECT_TRUE(LVMultiSelectGet().empty());
}

TEST_F(BrowserTest, AListBoxAndATreeAreServedToo) {
    auto& box = window.Add<ListBox>({"Box", {20, 2, 80, 30}});
    auto& tree = window.Add<ControlOf<QTreeWidget>>({"Tree", {110, 2, 80, 36}});
    tree.setHeaderHidden(true);
    tree.addTopLevelItem(new QTreeWidgetItem({"twig"}));
    window.oDataListView = nullptr;
    window.oDataListBox = &box;
    driver.Open(window);
    EXPECT_EQ(window.Enabled(), "add");
    box.FillUsing({{"one", 1}});
    DoubleClickFirstRow(box);
    EXPECT_EQ(window.Enabled(), "add edit delete print");

    window.lDisableAll = true;
    DoubleClickFirstRow(box);
    DoubleClickFirstRow(tree);
    EXPECT_EQ(window.log, QStringList({"editBox", "editTree"}));
}

} // namespace
