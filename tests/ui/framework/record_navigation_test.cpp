#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "ui/framework/dialog_window.h"

namespace {

using enum RecordButton;

constexpr int kEndOfFile = 0, kNotRefreshed = -1;

/// Shows only the transactions 2 and 4.
class Browser : public DialogWindow {
public:
    Browser() : DialogWindow(nullptr, {"WinBrowser", 100, 50}) {}

    bool PBMoveRecordPre() override { return kTransa.Int("ID") == 2 || kTransa.Int("ID") == 4; }
    void RefreshData() override {
        shown = kTransa->Eof() ? kEndOfFile : kTransa.Int("ID");
        PBMoveRecord(PBGoTop, kTransa, false, "ID"); // must do nothing
    }

    int shown = kNotRefreshed;
};

using RecordNavigation = OfficeTest;

TEST_F(RecordNavigation, StopsOnlyOnAcceptedRecords) {
    QHash<int, table::RecNo> record_of;
    for (const int id : {5, 3, 1, 4, 2}) {
        record_of[id] = AddRecord(kTransa, {{"ID", id}, {"TANGGAL", sys::Today()}, {"DBF_VLD", "MTST"}});
    }
    const struct {
        int from;
        RecordButton button;
        bool new_record;
        int shown;
    } cases[] = {
        {4, PBGoTop, false, 2},      {2, PBGoBottom, false, 4},          {2, PBGoNext, false, 4},
        {4, PBGoPrevious, false, 2}, {4, PBGoNext, false, kEndOfFile},   {2, PBGoPrevious, false, 2},
        {2, PBGoPrevious, true, 4},  {2, PBGoNext, true, kNotRefreshed}, {2, PBGoBottom, true, kNotRefreshed},
    };
    for (const auto& each : cases) {
        ASSERT_OK(kTransa->SetOrder(0));
        VOGoto(kTransa, record_of[each.from]);
        Browser browser;
        browser.PBMoveRecord(each.button, kTransa, each.new_record, "ID");
        EXPECT_EQ(browser.shown, each.shown) << "case " << &each - cases;
        EXPECT_EQ(kTransa.Int("ID"), each.shown == kNotRefreshed ? each.from : each.shown);
    }
}

// Another computer stopped in a write of the sales keeps a move out, or the return to the record shown where
// the window moves in another order: No is asked once, and the window and the area stay on that record.
TEST_F(RecordNavigation, AMoveKeptOutByAnotherComputerLeavesTheRecordShownOnNo) {
    table::RecNo second = 0;
    for (const int id : {5, 3, 1, 4, 2}) {
        const table::RecNo record =
            AddRecord(kTransa, {{"ID", id}, {"TANGGAL", sys::Today()}, {"DBF_VLD", "MTST"}});
        second = id == 2 ? record : second;
    }
    for (const bool natural_order : {true, false}) {
        ASSERT_TRUE(natural_order ? Succeeded(kTransa->SetOrder(0)) : VOSetOrder(kTransa, "ID"));
        VOGoto(kTransa, second);
        Browser browser;
        EXPECT_THAT(
            RefusedWhileKeptOut(kTransa, [&] { browser.PBMoveRecord(PBGoNext, kTransa, false, "ID"); }),
            testing::ElementsAre(Holds("If not, the window stays on the record it shows.")))
            << natural_order;
        EXPECT_EQ(browser.shown, kNotRefreshed);
        EXPECT_EQ(kTransa->Record(), second);
        EXPECT_EQ(kTransa.Int("ID"), 2);
    }
}

TEST_F(RecordNavigation, ReturnsToTheEndOfFileWhenNothingMayBeShown) {
    AddRecord(kTransa, {{"ID", 1}, {"TANGGAL", sys::Today()}, {"DBF_VLD", "MTST"}});
    VOSeekFailed(kTransa);
    Browser browser;
    browser.PBMoveRecord(PBGoPrevious, kTransa, true, "ID");
    EXPECT_EQ(browser.shown, kEndOfFile);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

} // namespace
