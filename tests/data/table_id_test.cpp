#include <QThread>
#include <set>

#include "data/db_server.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/platform/system/support/second_process.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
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

// Another computer stopped in a write of the counters holds their latch: shared, it keeps this one's write
// out, exclusive its read too. The draw asks once the latch's own wait is over, and No draws nothing, leaves
// the counter as it was, lets go of it at once for every other computer, and the program goes on; Yes, once
// the other has gone on, draws the next number.
TEST_F(TableIDTest, ADrawKeptOutOfTheCounterAsksAndLetsGoOfIt) {
    VOSetOrder(kMaUang, 0);
    VOAppend(kMaUang);
    const auto locked_elsewhere = [] {
        auto other = Must(table::WorkArea::Open(PathOf(kTablID)));
        EXPECT_OK(other->GoTo(int(Counter::Currency)));
        return !other->LockRecord();
    };
    const auto stored = [] { return ReadWithDbfread(PathOf(kTablID)).Column("LAST_ID").front(); };
    const struct {
        sys::LockKind latch;
        const char* asked;
    } cases[] = {{sys::LockKind::Shared, "Cannot commit records on alias : M_TABLID"},
                 {sys::LockKind::Exclusive, "Cannot count records on alias : M_TABLID"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        {
            // As a writer does, the other changes the table before it stops: no read can rest on the last.
            auto other = Must(table::WorkArea::Open(PathOf(kTablID)));
            ASSERT_OK(other->GoTo(int(Counter::Currency)));
            ASSERT_OK(other->LockRecord());
            // By way of another number: a record written as it stands leaves the table as it was.
            ASSERT_OK(other->Put(u"LAST_ID", Value(14)));
            ASSERT_OK(other->Commit());
            ASSERT_OK(other->Put(u"LAST_ID", Value(15)));
            ASSERT_OK(other->Commit());
        }
        auto latch = Must(sys::Disk().Open(PathOf(kTablID), {.access = sys::Access::ReadWrite}));
        ASSERT_OK(latch->Lock(table::kLockBase, 1, c.latch, sys::Wait::No));
        // Under the exclusive latch the question comes before the counter is locked, and no other computer
        // could open the table to see.
        std::vector<bool> locked_while_asked;
        if (c.latch == sys::LockKind::Shared)
            user.onBox = [&](const Box&) { locked_while_asked.push_back(locked_elsewhere()); };
        user.Answer(Reply::No);
        EXPECT_EQ(TableID(kMaUang, nullptr, false, Counter::Currency), 0);
        user.Answer(Reply::No);
        EXPECT_FALSE(TableIDUpdate(nullptr, Counter::Currency, 40));
        user.onBox = {};
        EXPECT_EQ(locked_while_asked, std::vector<bool>(c.latch == sys::LockKind::Shared ? 2 : 0, false));
        EXPECT_THAT(user.TakeTexts(),
                    testing::Each(testing::AllOf(Begins(c.asked), Holds("If not, nothing is saved"))));
        EXPECT_TRUE(kTablID->LockedRecords().empty());
        EXPECT_EQ(kMaUang.Int("ID"), 0);
        latch.reset();
        EXPECT_FALSE(locked_elsewhere());
        EXPECT_EQ(stored(), "15");
    }
    EXPECT_EQ(TableID(kMaUang, nullptr, false, Counter::Currency), 17);
    EXPECT_EQ(stored(), "17");
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// Where the counter's record is missing, another computer stopped in a write of the counters keeps its append
// out: each use of the counter asks once, with no counter locked meanwhile, and No stores nothing, the
// program going on; Yes, once the other has gone on, appends the record and draws the first number.
TEST_F(TableIDTest, AMissingCounterKeptOutAsksOnceAndStoresNothingOnNo) {
    const auto counters = [] { return ReadWithDbfread(PathOf(kTablID)).Column("TEXT_ID"); };
    ASSERT_EQ(counters().size(), 2); // of the currencies and the users
    auto latch = Must(sys::Disk().Open(PathOf(kTablID), {.access = sys::Access::ReadWrite}));
    ASSERT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Shared, sys::Wait::No));
    int boxes = 0;
    std::vector<int> locked_while_asked;
    user.onBox = [&](const Box&) {
        auto other = Must(table::WorkArea::Open(PathOf(kTablID)));
        for (int record = 1; record <= 2; ++record) {
            EXPECT_OK(other->GoTo(record));
            if (!other->LockRecord())
                locked_while_asked.push_back(record);
        }
        if (++boxes > 3)
            latch.reset(); // that the test ends where the boxes would not
    };
    DBServer customers(PathOf(kPelang));
    ASSERT_TRUE(VOAppend(customers));
    const struct {
        const char* use;
        std::function<bool()> refused;
    } uses[] = {
        {"draw", [&] { return customers.TableID(nullptr, false, Counter::Customer) == 0; }},
        {"update", [] { return !TableIDUpdate(nullptr, Counter::Customer, 40); }},
        {"read", [] { return TableIDGet(nullptr, Counter::Customer) == 0; }},
    };
    for (const auto& use : uses) {
        SCOPED_TRACE(use.use);
        boxes = 0;
        user.Answer(Reply::No);
        EXPECT_TRUE(use.refused());
        EXPECT_THAT(user.TakeTexts(), ElementsAre(AllOf(Begins("Cannot append a record on alias : M_TABLID"),
                                                        Holds("If not, nothing is saved"))));
        EXPECT_TRUE(kTablID->LockedRecords().empty());
        EXPECT_EQ(customers.Int("ID"), 0);
    }
    EXPECT_EQ(locked_while_asked, std::vector<int>());
    ASSERT_TRUE(latch);
    EXPECT_EQ(counters().size(), 2);
    user.onBox = [&](const Box&) { latch.reset(); };
    user.Answer(Reply::Yes);
    EXPECT_EQ(customers.TableID(nullptr, false, Counter::Customer), 1);
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Begins("Cannot append a record on alias : M_TABLID")));
    EXPECT_EQ(counters(), QStringList({"M_MAUANG", "M_SECURI", "M_TRANSA", "M_PELANG"}));
}

// Another computer's latch that keeps the table out while the drawn ID is checked asks only after the counter
// is let go of, so that no other computer's draw waits for the box; No writes nothing, the program goes on,
// and the number drawn is never given out.
TEST_F(TableIDTest, ADrawWhoseCheckIsKeptOutLetsGoOfTheCounterBeforeAsking) {
    std::vector<bool> counter_free;
    user.onBox = [&](const Box&) {
        auto other = Must(table::WorkArea::Open(PathOf(kTablID)));
        EXPECT_OK(other->GoTo(int(Counter::Currency)));
        counter_free.push_back(bool(other->LockRecord()));
    };
    // Through the shared area, whose check reads the key too, and through a table opened for its owner.
    DBServer server(PathOf(kMaUang));
    const struct {
        const char* through;
        Area area;
        std::function<qint64()> draw;
    } cases[] = {{"area", kMaUang, [] { return TableID(kMaUang, nullptr, false, Counter::Currency); }},
                 {"server", server, [&] { return server.TableID(nullptr, false, Counter::Currency); }}};
    qint64 refused = 16;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.through);
        VOSetOrder(c.area, 0);
        ASSERT_TRUE(VOAppend(c.area));
        EXPECT_THAT(
            RefusedWhileKeptOut(kMaUang, [&] { EXPECT_EQ(c.draw(), 0); }),
            ElementsAre(AllOf(Begins("Cannot seek on alias : M_MAUANG"), Holds("If not, nothing is saved"))));
        EXPECT_THAT(std::exchange(counter_free, {}), ElementsAre(true));
        EXPECT_TRUE(kTablID->LockedRecords().empty());
        EXPECT_EQ(c.area.Int("ID"), 0);
        EXPECT_EQ(c.area->Order(), 0);

        // The number drawn is never given out.
        EXPECT_EQ(c.draw(), refused + 1);
        EXPECT_EQ(user.TakeTexts(), QStringList());
        VOCommitDB(c.area);
        VOUnlockRec(c.area);
        refused += 2;
    }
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
