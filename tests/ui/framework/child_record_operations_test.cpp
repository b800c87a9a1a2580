#include "ui/framework/child_record_operations.h"

#include "data/db_server.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"

namespace {

class ChildRecordOperationsTest : public OfficeTest, protected ChildRecordOperations {
protected:
    ChildRecordOperationsTest() {
        AddRate(kUSD, 1, 2, Date(2024, 3, 1));
        AddRate(kUSD, 3, 4);
        AddRate(kSGD, 5, 6);
        VOSetOrder(kMaUang, "ID");
        VOSeek(kMaUang, kUSD);
        CheckRLock(kMaUang);
    }

    bool DBChildClearPre(const Area& child) override { return child->Record() != vetoed; }

    /// For each rate, whether it is deleted.
    static QString Deleted() {
        QString flags;
        for (table::RecNo record = 1; record <= RecordCount(kKursMa); ++record) {
            VOGoto(kKursMa, record);
            flags += IsSoftDeleted(kKursMa) && kKursMa->IsDeleted() ? 'x' : '-';
        }
        return flags;
    }

    static inline const QString kKey = "MAUANG_ID";
    table::RecNo vetoed = 0;
};

TEST_F(ChildRecordOperationsTest, ClearingSparesAnotherMastersLockedRecord) {
    VOGoto(kKursMa, 3);
    CheckRLock(kKursMa);
    EXPECT_TRUE(DBChildClear(kMaUang, kKey, {"", kKursMa}));
    EXPECT_EQ(Deleted(), "xx-");
    EXPECT_TRUE(kKursMa->LockedRecords().empty());
    EXPECT_TRUE(HoldsLock(kMaUang));
}

TEST_F(ChildRecordOperationsTest, ResettingWritesAndStampsOnlyTheChildren) {
    VOGoto(kKursMa, 3);
    CheckRLock(kKursMa);
    EXPECT_TRUE(DBChildReset(kMaUang, kKey, "KURS_BELI", 9, {kKursMa}));
    for (const auto& [record, rate] : {std::pair{1, 9}, {2, 9}, {3, 5}}) {
        VOGoto(kKursMa, record);
        EXPECT_EQ(kKursMa.Int("KURS_BELI"), rate);
        EXPECT_EQ(kKursMa.Day("TGL_UBAH"), record < 3 ? Date(2024, 3, 15) : Date());
    }
}

TEST_F(ChildRecordOperationsTest, AVetoOrAForeignLockChangesNothingAndReleasesAll) {
    vetoed = 2;
    EXPECT_FALSE(DBChildClear(kMaUang, kKey, {kKursMa}));
    EXPECT_FALSE(HoldsLock(kMaUang));

    vetoed = 0;
    CheckRLock(kMaUang);
    DBServer other(PathOf(kKursMa));
    VOGoto(other, 2);
    ASSERT_TRUE(other.CheckRLock());
    EXPECT_FALSE(DBChildClear(kMaUang, kKey, {kKursMa}));
    EXPECT_FALSE(HoldsLock(kMaUang));
    EXPECT_TRUE(kKursMa->LockedRecords().empty());
    EXPECT_EQ(Deleted(), "---");
}

// Where another computer's latch keeps the rates out, nothing is held while the user is asked: another
// computer may lock the currency meanwhile. No changes nothing and holds nothing.
TEST_F(ChildRecordOperationsTest, NothingIsHeldWhileARateKeptOutIsAskedAbout) {
    bool currency_lockable = false;
    user.onBox = [&](const Box&) {
        DBServer other(PathOf(kMaUang));
        VOSetOrder(other, "ID");
        currency_lockable = VOSeek(other, kUSD) && Succeeded(other->LockRecord());
    };
    EXPECT_THAT(RefusedWhileKeptOut(kKursMa, [&] { EXPECT_FALSE(DBChildClear(kMaUang, kKey, {kKursMa})); }),
                testing::ElementsAre(Holds("Try again? If not, this step is not done.")));
    user.onBox = {};
    EXPECT_TRUE(currency_lockable);
    EXPECT_FALSE(HoldsLock(kMaUang));
    EXPECT_TRUE(kKursMa->LockedRecords().empty());
    EXPECT_EQ(Deleted(), "---");
}

} // namespace
