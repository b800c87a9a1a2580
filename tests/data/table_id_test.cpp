#include <QThread>
#include <set>

#include "data/db_server.h"
#include "foundation/globals.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/platform/system/support/second_process.h"

namespace {

using TableIDTest = OfficeTest;

TEST_F(TableIDTest, SkipsTakenNumbersAndKeepsOrderAndPosition) {
    VOSetOrder(kMaUang, 0);
    VOAppend(kMaUang);
    EXPECT_EQ(TableID(kMaUang, nullptr, false, Counter::Currency), 17);
    EXPECT_EQ(kMaUang.Int("ID"), 17);
    EXPECT_EQ(kMaUang->Order(), 0);
    EXPECT_TRUE(kTablID->LockedRecords().empty());

    EXPECT_EQ(TableID(kMaUang, nullptr, false, Counter::Currency), 17);
    EXPECT_EQ(TableIDGet(nullptr, Counter::Currency), 17);
    EXPECT_EQ(TableID3(kMaUang, nullptr, true, "ID", Counter::Currency, ""), 18);
    EXPECT_EQ(kMaUang.Int("ID"), 17);
}

TEST_F(TableIDTest, MissingCountersAreAppended) {
    EXPECT_EQ(TableIDGet(nullptr, Counter::Customer), 0);
    EXPECT_EQ(AddCustomer("Budi"), 1);
    const DbfContent counters = ReadWithDbfread(PathOf(kTablID));
    EXPECT_EQ(counters.Column("TEXT_ID"), QStringList({"M_MAUANG", "M_SECURI", "M_TRANSA", "M_PELANG"}));
    EXPECT_EQ(counters.Column("LAST_ID"), QStringList({"15", "1", "", "1"}));
    EXPECT_EQ(TableIDText(Counter(5)), "UNKNOWN");
}

TEST_F(TableIDTest, AnIDTooWideEndsTheProgramAndLeavesTheCounter) {
    TableIDUpdate(nullptr, Counter::User, 999);
    EXPECT_THAT(LastWords(user, [] { TableID(kSecuri, nullptr, true, Counter::User); }),
                Begins("[TableID] Field M_SECURI length reach it's limit in alias : M_SECURI !"));
    Reopen();
    EXPECT_THAT(LastWords(user, [] { AddUser("Siti"); }), Holds("limit in file : M_SECURI !"));
    Reopen();
    EXPECT_EQ(TableIDGet(nullptr, Counter::User), 999);
}

TEST_F(TableIDTest, TwoProcessesDrawingAtOnceNeverGetTheSameID) {
    constexpr int kEach = 300;
    const auto sell = [&] {
        user.onWait = [] { QThread::msleep(2); };
        for (int sale = 0; sale < kEach; ++sale) {
            ASSERT_TRUE(VOAppend(kTransa));
            TableID(kTransa, nullptr, true, Counter::Transaction);
            VOFieldPut(kTransa, "TANGGAL", sys::Today());
            VOCommitDB(kTransa);
            VOUnlockRec(kTransa);
        }
    };
    SecondProcess other([&](Channel& test) {
        UserActiveSet(0);
        Reopen();
        test.Send();
        sell();
    });
    other.Receive();
    sell();
    ASSERT_TRUE(other.Join());

    const QStringList ids = ReadWithDbfread(PathOf(kTransa)).Column("ID");
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 2u * kEach);
    EXPECT_EQ(TableIDGet(nullptr, Counter::Transaction), 2 * kEach);
    EXPECT_EQ(VOOrderKeyCount(kTransa, "ID"), 2 * kEach);
}

} // namespace
