#include "platform/gui/menu.h"
#include "tests/data/support/endings.h"
#include "tests/ui/browse/support/browse_window.h"
#include "ui/browse/search_field.h"
#include "ui/controls/check_box.h"

namespace {

template <class Browser>
struct Searching : Listing<Browser> {
    using Listing<Browser>::Listing;

    std::function<void(quint16 generation)> search;
    /// Runs before each record is listed.
    std::function<void()> on_record = [] {};

    void DataSearchEx(int, const Value&, quint16 generation) override { search(generation); }
    bool CheckEditSearch(Control&) override { return false; }
    bool DataSearchGetDataPre() override {
        on_record();
        return true;
    }
};

struct SearchWindow : Searching<DWBrowserSearch> {
    SingleLineEdit& text = Add<SingleLineEdit>({"Text", {2, 2, 50, 12}});
    SingleLineEdit& first = Add<SingleLineEdit>({"First", {54, 2, 50, 12}});
    SingleLineEdit& last = Add<SingleLineEdit>({"Last", {106, 2, 50, 12}});
    CheckBox& all = Add<CheckBox>({"All", {2, 16, 40, 12}});
    CheckBox& descending = Add<CheckBox>({"Descending", {44, 16, 40, 12}});
    CheckBox& split = Add<CheckBox>({"Split", {86, 16, 40, 12}});
    PushButtonBitmap& stop =
        Add<PushButtonBitmap>({"Stop", {130, 16, 60, 16}}, &SearchWindow::ButtonHentiCari);

    SearchWindow() {
        text.Value("");
        AddOnlyObject(text);
        oTanggal1 = &first;
        oTanggal2 = &last;
        oSemuaData = &all;
        oButtonHentiCari = &stop;
        ObjSearchDesc(descending);
        ObjSearchPisah(split);
        search = [this](quint16 generation) { DataSearch1(kMaUang, "KODE", text.Value(), generation); };
    }
};

class SearchTest : public OfficeTest {
protected:
    SearchTest() {
        for (const char* code : {"QBA", "qab", "QAA"}) {
            ids.push_back(AddCurrency(code, code));
        }
    }
    /// Does it as an event that comes while the walk is on its way to its second record.
    void DuringNextWalk(std::function<void()> event) {
        window.on_record = [this, event, once = true]() mutable {
            if (std::exchange(once, false)) {
                window.PostSendMethod(event);
            }
        };
    }

    std::vector<int> ids;
    WindowDriver driver;
    SearchWindow window;
};

TEST_F(SearchTest, TypingListsTheKeysThatBeginSoInEitherDirection) {
    driver.Open(window);
    driver.Click("All");
    EXPECT_TRUE(window.Rows().startsWith("IDR,SGD,") && window.Rows().endsWith("QBA,qab,QAA"));
    driver.TypeInto("Text", "q");
    EXPECT_EQ(window.Rows(), "QAA,qab,QBA");
    EXPECT_FALSE(window.all.Checked());
    driver.Click("Descending");
    driver.TypeInto("Text", "qa ");
    EXPECT_EQ(window.Rows(), "qab,QAA");
    driver.TypeInto("Text", "qx");
    EXPECT_EQ(window.Rows(), "");

    driver.Click("All");
    EXPECT_TRUE(window.Rows().startsWith("QAA,qab,QBA,"));
    window.first.Value("other");
    driver.Settle();
    EXPECT_TRUE(window.all.Checked());
    driver.Press(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(window.Rows() + window.text.TextValue() + window.first.TextValue(), "other");
}

TEST_F(SearchTest, TheOptionsAreRemembered) {
    EXPECT_FALSE(window.lSearchDesc);
    EXPECT_TRUE(Searching<DWDataSearch>().lSearchDesc);
    driver.Open(window);
    driver.Click("Split");
    window.SystemMenu().Item(kSysMenuDescending)->trigger();
    driver.Settle();
    EXPECT_EQ(window.descending.Caption(), "Z..A");

    SearchWindow next;
    EXPECT_TRUE(next.split.Checked() && next.descending.Checked());
    EXPECT_TRUE(next.SystemMenu().Item(kSysMenuDescending)->isChecked());
}

TEST_F(SearchTest, AWalkSurvivesWhateverHappensInTheMiddleOfIt) {
    struct Case {
        std::function<void()> event;
        QString rows;
    };
    const Case cases[] = {
        {[&] { driver.Press(Qt::Key_F6, Qt::ControlModifier); }, "QAA"},
        {[&] { driver.Click("Stop"); }, "QAA"},
        {[&] { driver.Press(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier); }, "QAA,qab,QBA"},
        {[&] { VOSetOrder(kMaUang, "ID") && VOGoTop(kMaUang); }, "QAA,qab,QBA"},
        {[&] { driver.TypeInto("Text", "qb"); }, "QBA"},
        {[&] { window.ButtonTutup(); }, "QAA"},
    };
    driver.Open(window);
    for (const auto& [event, rows] : cases) {
        window.text.Value("q");
        DuringNextWalk(event);
        window.SearchSemuaData(false);
        EXPECT_EQ(window.Rows(), rows);
        EXPECT_TRUE(window.IsClosed() || !window.stop.IsEnable());
    }
}

// Another computer stopped in a write of the currencies keeps a search out, at its seek or on its way to the
// second row: No is asked once, the search ends, and the list keeps the rows it showed, its title saying
// that they were not read until a search reads them whole.
TEST_F(SearchTest, ASearchKeptOutByAnotherComputerKeepsTheRowsItShowedOnNo) {
    driver.Open(window);
    window.text.Value("q");
    window.SearchSemuaData(false);
    const QString rows = window.Rows(), title = window.Caption();
    ASSERT_EQ(rows, "QAA,qab,QBA");
    const std::function<QStringList()> kept_out_at[] = {
        [&] { return RefusedWhileKeptOut(kMaUang, [&] { window.SearchSemuaData(false); }); },
        [&] {
            std::unique_ptr<sys::File> latch;
            DuringNextWalk([&] { latch = StoppedWritersLatch(kMaUang); });
            user.Answer(Reply::No);
            window.SearchSemuaData(false);
            return user.TakeTexts();
        },
    };
    for (const auto& search : kept_out_at) {
        EXPECT_THAT(search(),
                    testing::ElementsAre(Holds("If not, the list stays as it was, not read again.")));
        EXPECT_EQ(window.Rows(), rows);
        EXPECT_EQ(window.Caption(), title + " - not read, another computer is writing");
        EXPECT_FALSE(window.stop.IsEnable());
    }
    window.on_record = [] {};
    window.SearchSemuaData(false);
    EXPECT_EQ(window.Rows(), rows);
    EXPECT_EQ(window.Caption(), title);
}

TEST_F(SearchTest, LinksAreFollowedThroughTwoAndThreeTables) {
    AddRate(ids[0], 1, 9);
    AddRate(ids[2], 2, 9);
    AddRate(ids[2], 3, 9, Date(2024, 3, 1));
    AddRate(kUSD, 4, 9);
    driver.Open(window);
    window.DataSearch3(kMaUang, "KODE", "ID", kKursMa, "MAUANG_ID", "MAUANG_ID", kMaUang, "ID", "q", 0);
    EXPECT_EQ(window.Rows(), "QAA,QBA");

    window.cActAlias = kKursMa.Alias();
    window.listed_field = "KURS_BELI";
    window.search = [&](quint16 generation) {
        window.DataSearch2(kMaUang, "KODE", "ID", kKursMa, "MAUANG_ID", "q", generation);
    };
    window.SearchSemuaData(false);
    EXPECT_EQ(window.Rows(), "2,0000,3,0000,1,0000");
    EXPECT_FALSE(window.DataSearch1(kKursMa, "MAUANG_ID", kUSD, window.wProcessID + 1));
}

TEST_F(SearchTest, ADateSearchGoesDayByDay) {
    const Date day(2024, 2, 28);
    int id = 0;
    for (const int offset : {2, 0, 3, 0, -1}) {
        AddRecord(kTransa, {{"ID", ++id}, {"TANGGAL", day + offset}});
    }
    window.cActAlias = kTransa.Alias();
    window.listed_field = "ID";
    window.cSearchTglOrder = "TANGGAL";
    driver.Open(window);
    const auto rows = [&](Date first, Date last) {
        window.first.Value(first);
        window.last.Value(last);
        window.ButtonCariTanggal();
        return window.Rows();
    };
    EXPECT_EQ(rows(day, day + 2), "2,4,1");
    EXPECT_EQ(rows(day + 2, day), "");
    EXPECT_EQ(rows(Date(), day), "");
    window.CheckSysMenuSearch();
    EXPECT_EQ(rows(day, day + 2), "1,4,2");
}

struct Form : DialogWindow, SearchFieldOwner {
    SLECariSearch2& code =
        Add<SLECariSearch2>({"Code", {2, 2, 80, 12}}, [this] { code.SelectAmbil("TEXT"); });
    SingleLineEdit& next = Add<SingleLineEdit>({"Next", {90, 2, 80, 12}});
    Searching<WinCari> found{&code};
    bool new_data = true;
    QStringList log;

    Form() : DialogWindow(nullptr, {"Form", 200, 40, "Form"}) {
        code.Value("");
        code.oWinCari = &found;
        found.search = [this](quint16 now) { found.DataSearch1(kMaUang, "KODE", code.Value(), now); };
    }
    void Event_EditChange(Control&) override {
        if (code.lSearchOpen) {
            PostSendMethod([this] { found.SearchSemuaData(false); });
        }
    }
    bool NewData() const override { return new_data; }
    void SelectKoreksi(int record) override { log << QString("edit %1").arg(record); }
    void SelectCopy(int record) override { log << QString("copy %1").arg(record); }

    /// The highlighted rows, which must be the selected ones.
    std::vector<int> Highlighted() const {
        std::vector<int> rows;
        for (int row = 1; row <= found.list.ItemCount(); ++row) {
            if (found.list.aDataLV()[row - 1].look.background.isValid()) {
                rows.push_back(row);
            }
        }
        EXPECT_EQ(rows, found.list.SelectedRows());
        return rows;
    }
};

TEST_F(SearchTest, ASearchFieldDrivesItsListAndKeepsTheFocus) {
    Form form;
    driver.Open(form);
    form.code.Value("u");
    EXPECT_FALSE(form.found.isVisible());
    driver.Type("\bq");
    EXPECT_TRUE(form.found.isVisible());
    const std::pair<Qt::Key, int> moves[] = {{Qt::Key_Up, 3},     {Qt::Key_Down, 3}, {Qt::Key_Up, 2},
                                             {Qt::Key_PageUp, 1}, {Qt::Key_Up, 1},   {Qt::Key_PageDown, 3},
                                             {Qt::Key_Home, 1},   {Qt::Key_End, 3}};
    for (const auto& [key, row] : moves) {
        driver.Press(key);
        EXPECT_EQ(form.Highlighted(), std::vector{row}) << key;
    }
    driver.Type("\b");
    EXPECT_FALSE(form.found.isVisible());

    driver.Type("qa");
    driver.Press(Qt::Key_Down);
    driver.Type("\n");
    EXPECT_EQ(form.code.Value(), Value("QAA"));
    EXPECT_EQ(driver.Focused(), "Next");
    EXPECT_FALSE(form.found.isVisible());
}

TEST_F(SearchTest, ASearchFieldHandsItsRecordToTheForm) {
    Form form;
    driver.Open(form);
    for (const bool new_data : {true, false}) {
        form.new_data = new_data;
        for (const Qt::Key key : {Qt::Key_F11, Qt::Key_F2}) {
            form.code.Value("");
            driver.Type("usd");
            driver.Press(Qt::Key_Down);
            driver.Press(key);
        }
    }
    EXPECT_EQ(form.log, QStringList({"copy 4", "edit 4", "edit 4"}));
    form.ButtonTutup();
    EXPECT_TRUE(form.found.IsClosed());
}

} // namespace
