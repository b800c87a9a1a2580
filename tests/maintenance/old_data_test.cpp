#include "maintenance/old_data.h"

#include "data/db_kontro.h"
#include "data/progress_view.h"
#include "maintenance/win_hapus_data.h"
#include "tests/data/support/fault_loop.h"
#include "tests/maintenance/support/books.h"
#include "tests/platform/system/support/second_process.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using Ids = QList<int>;

/// Sales and opening cash with the IDs 1 to 3 on 1 to 3 March, not entered in that order.
class OldDataTest : public BooksTest {
protected:
    OldDataTest() {
        for (const int day : {2, 3, 1}) {
            AddSale(day, Date(2024, 3, day));
            AddRecord(kKasAwl, {{"SECURI_ID", day}, {"TANGGAL", Date(2024, 3, day)}});
        }
    }

    static void ExpectOnlyTheThird() {
        EXPECT_EQ(Stored(kTransa, "ID"), Ids({3}));
        EXPECT_EQ(Stored(kTranEx, "TRANSA_ID"), Ids({3, 3}));
        EXPECT_EQ(Stored(kKasAwl, "SECURI_ID"), Ids({3}));
    }

    static bool ClearTwoDays() {
        ProgressView unseen;
        DBKontroOpen(false);
        DBSharedOpen(nullptr, false);
        return ClearOldData(nullptr, Date(2024, 3, 2), unseen);
    }

    WindowDriver driver;
};

TEST_F(OldDataTest, TheDialogClearsUpToTheChosenDayAfterAYes) {
    driver.WhenOpens<WinHapusData>([&](WinHapusData& window) {
        EXPECT_EQ(window.oDCTanggal.Value(), Value(Date(2024, 2, 14)));
        EXPECT_EQ(driver.LayoutFaults(window), QStringList());
        driver.TypeInto("Tanggal", "15032024");
        driver.Click("ButtonOk");
        EXPECT_EQ(user.TakeTexts(), QStringList()) << "today is never cleared";

        driver.TypeInto("Tanggal", "02032024");
        user.Answer(Reply::No);
        driver.Click("ButtonOk");
        EXPECT_EQ(RecordCount(kTransa), 3);
        user.TakeTexts();
        user.Answer(Reply::Yes);
        driver.Click("ButtonOk");
    });
    HapusData(nullptr);
    EXPECT_EQ(user.TakeTexts(),
              QStringList({"Clear Data Until : 02 Mar 2024 ?", "Data telah berhasil dihapus..."}));
    ExpectOnlyTheThird();
    EXPECT_EQ(DBKontroGet().dHapusData, Date(2024, 3, 2));
}

// A save refused at the books' hold left headers that are in no tag, so no day of theirs is cleared: the
// clearing's pack drops them all the same.
TEST_F(OldDataTest, TheClearingDropsTheHeadersThatRefusedSavesLeft) {
    AddRecord(kTransa, {{"DBF_VLD", ""}});
    AddRecord(kTransa, {{"ID", 4}, {"DBF_VLD", ""}});
    ASSERT_TRUE(ClearTwoDays());
    CloseAllDB();
    ExpectOnlyTheThird();
}

TEST_F(OldDataTest, TheAutomaticRunNeverTouchesTheDaysToKeep) {
    AutoHapusData(nullptr);
    // The field's range would make this 1 March.
    Configure({{"SYS_AUTDEL", 20}, {"HAPUS_DATA", Date(2024, 2, 29)}});
    AutoHapusData(nullptr);
    EXPECT_EQ(RecordCount(kTransa), 3);

    Configure({{"SYS_AUTDEL", 13}});
    AutoHapusData(nullptr);
    ExpectOnlyTheThird();
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(DBKontroGet().dHapusData, Date(2024, 3, 2));
}

TEST_F(OldDataTest, TheAutomaticRunLeavesTheTablesAloneWhileNothingIsDue) {
    Configure({{"SYS_AUTDEL", 13}});
    AutoHapusData(nullptr);
    // Another computer has the books open, which would refuse taking them exclusively.
    const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
    for (const Value& cleared : {Value(Date(2024, 3, 2)), Value(Date())}) {
        SCOPED_TRACE(cleared.ToText().toStdString());
        Configure({{"HAPUS_DATA", cleared}});
        AutoHapusData(nullptr);
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_TRUE(kTransa.IsOpen() && kTransa->IsShared());
        ExpectOnlyTheThird();
    }
}

// An office whose computers stay on overnight: the start of the second one leaves the clearing to a later
// start, without a box that would end it, whichever of the tables the first one has open.
TEST_F(OldDataTest, TheAutomaticRunIsLeftWhileAnotherCopyHasTheBooksOpen) {
    Configure({{"SYS_AUTDEL", 13}});
    for (const Area& table : {kKontro, kTransa, kTranEx, kKasAwl, kKursMa, kMaUang, kTablID, kPelang}) {
        SCOPED_TRACE(table.Alias().toStdString());
        const auto other = Must(table::WorkArea::Open(PathOf(table)));
        AutoHapusData(nullptr);
        EXPECT_EQ(user.TakeTexts(), QStringList());
        EXPECT_EQ(RecordCount(kTransa), 3);
        EXPECT_TRUE(kTransa.IsOpen() && kTransa->IsShared() && kTranEx->IsShared());
        EXPECT_TRUE(SharedCustomers() != nullptr);
    }
    AutoHapusData(nullptr);
    ExpectOnlyTheThird();
}

TEST_F(OldDataTest, TheAutomaticRunIsLeftWhileAnotherProcessHasTheBooksOpen) {
    Configure({{"SYS_AUTDEL", 13}});
    SecondProcess copy([&](Channel& test) {
        const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
        test.Send();
        test.Receive();
    });
    copy.Receive();
    AutoHapusData(nullptr);
    EXPECT_EQ(RecordCount(kTransa), 3);
    EXPECT_TRUE(copy.Join());
    AutoHapusData(nullptr);
    ExpectOnlyTheThird();
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(OldDataTest, WhereverItStopsNothingNewerIsLostAndAnotherRunFinishes) {
    CloseAllDB();
    const Files data = FilesIn("QZ2DB");
    bool cleared = false;
    AtEveryFault(
        *this,
        [&] {
            PutBack("QZ2DB", data);
            cleared = false;
        },
        [&] { cleared = ClearTwoDays(); },
        [&] {
            EXPECT_TRUE(cleared || ClearTwoDays());
            Reopen();
            ExpectOnlyTheThird();
            EXPECT_EQ(VOOrderKeyCount(kTranEx, "TRANSA_ID"), 2);
            CloseAllDB();
        });
}

} // namespace
